#pragma once

#include "game/core/TutorialProgress.h"

#include <array>

namespace tenfold {

// The first-time tutorial. Its step (0 not running, 1 step one, 2 step two, 3 finished in this run) is the
// run's TutorialProgress; the demonstration itself lands with the tutorial.
class GameplayTutorial {
public:
    using Plan = std::array<std::array<int, 5>, 4>;

    static int Index() { return TutorialProgress::Index(); }
    static void SetIndex(int index) { TutorialProgress::SetIndex(index); }
    static bool IsActive() { return TutorialProgress::IsActive(); }
    static bool IsSecondStep() { return TutorialProgress::IsSecondStep(); }
    // The fixed board of the current step, [row][column], row 0 at the bottom; -2 is a hidden block.
    static const Plan& GetGrid();

    static void TouchStarted();
    static void TouchEnded();
    // A tutorial merge was resolved: advance a step.
    static void Merged();
};

} // namespace tenfold
