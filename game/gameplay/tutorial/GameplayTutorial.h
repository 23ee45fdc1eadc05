#pragma once

#include <array>

namespace tenfold {

// Process-wide state of the first-time tutorial: 0 not running, 1 step one, 2 step two, 3 finished in
// this run. The demonstration itself lands with the tutorial; the board, input and loop already ask it.
class GameplayTutorial {
public:
    using Plan = std::array<std::array<int, 5>, 4>;

    static int Index;

    static bool IsActive() { return Index == 1 || Index == 2; }
    static bool IsSecondStep() { return Index == 2; }
    // The fixed board of the current step, [row][column], row 0 at the bottom; -2 is a hidden block.
    static const Plan& GetGrid();

    static void TouchStarted();
    static void TouchEnded();
    // A tutorial merge was resolved: advance a step.
    static void Merged();
};

} // namespace tenfold
