#include "game/gameplay/tutorial/GameplayTutorial.h"

#include "game/core/TutorialProgress.h"

namespace tenfold {

namespace {

constexpr int H = -2;

constexpr GameplayTutorial::Plan STEP_ONE = {{
    {H, H, H, H, H},
    {H, H, H, H, H},
    {H, 0, 0, 0, H},
    {H, H, H, H, H},
}};

constexpr GameplayTutorial::Plan STEP_TWO = {{
    {H, H, H, H, H},
    {1, 1, 1, 1, 1},
    {0, 0, 1, 0, 0},
    {H, H, H, H, H},
}};

} // namespace

const GameplayTutorial::Plan& GameplayTutorial::GetGrid() {
    return IsSecondStep() ? STEP_TWO : STEP_ONE;
}

void GameplayTutorial::TouchStarted() {}

void GameplayTutorial::TouchEnded() {}

void GameplayTutorial::Merged() {
    if (IsActive()) {
        SetIndex(Index() + 1);
    }
}

} // namespace tenfold
