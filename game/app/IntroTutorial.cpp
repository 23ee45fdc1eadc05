/*
 * Holds a pointer to the stored flag in the run's context from arming until the step index reaches
 * the end, then writes true and lets go of the pointer.
 */
#include "game/app/IntroTutorial.h"

#include "game/core/GameContext.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/variables/DBBool.h"

namespace tenfold {

namespace {

constexpr int FIRST_STEP = 1;
// GameplayTutorial::Index() after its last step.
constexpr int FINISHED = 3;

struct IntroTutorialState {
    DBBool* IntroTutorialShown = nullptr;
};

IntroTutorialState& GetState() {
    return GameContext::Current().Get<IntroTutorialState>();
}

} // namespace

void IntroTutorial::Activate(DBBool* introTutorialShown) {
    GameplayTutorial::SetIndex(FIRST_STEP);
    GetState().IntroTutorialShown = introTutorialShown;
}

void IntroTutorial::StepResolved() {
    IntroTutorialState& state = GetState();
    // A null flag means that nothing is armed or that the completion was already stored.
    if (GameplayTutorial::Index() != FINISHED || state.IntroTutorialShown == nullptr) {
        return;
    }
    state.IntroTutorialShown->SetValue(true);
    state.IntroTutorialShown = nullptr;
}

} // namespace tenfold
