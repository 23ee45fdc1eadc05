#include "game/app/IntroTutorial.h"

#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/variables/DBBool.h"

namespace tenfold {

namespace {

constexpr int FIRST_STEP = 1;
// GameplayTutorial::Index() after its last step.
constexpr int FINISHED = 3;

} // namespace

DBBool* IntroTutorial::_introTutorialShown = nullptr;

void IntroTutorial::Activate(DBBool* introTutorialShown) {
    GameplayTutorial::SetIndex(FIRST_STEP);
    _introTutorialShown = introTutorialShown;
}

void IntroTutorial::StepResolved() {
    if (GameplayTutorial::Index() != FINISHED || _introTutorialShown == nullptr) {
        return;
    }
    _introTutorialShown->SetValue(true);
    _introTutorialShown = nullptr;
}

} // namespace tenfold
