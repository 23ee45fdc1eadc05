/*
 * Holds the tutorial step in the current GameContext, so a new context starts at 0; SetIndex
 * stores any value unchecked.
 */
#include "game/core/TutorialProgress.h"

#include "game/core/GameContext.h"

namespace tenfold {

namespace {

struct TutorialState {
    int Index = 0;
};

} // namespace

int TutorialProgress::Index() {
    return GameContext::Current().Get<TutorialState>().Index;
}

void TutorialProgress::SetIndex(int index) {
    GameContext::Current().Get<TutorialState>().Index = index;
}

} // namespace tenfold
