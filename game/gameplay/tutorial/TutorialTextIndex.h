#pragma once

namespace tenfold {

// The entries of the tutorial's text table, in the order the table lists them.
struct TutorialTextIndex {
    // What step one asks for.
    static constexpr int STEP_ONE = 0;
    // Shown when a board sweep has cleared the board.
    static constexpr int BOARD_CLEARED = 1;
    // What step two asks for.
    static constexpr int STEP_TWO = 2;
    // A released chain that cannot finish the step: what it lacks.
    static constexpr int STEP_ONE_TOO_SHORT = 3;
    static constexpr int STEP_TWO_ADD_TOP = 4;
    static constexpr int STEP_TWO_ALL_SIX = 5;
    // A step was finished.
    static constexpr int STEP_ONE_DONE = 6;
    static constexpr int TUTORIAL_DONE = 7;
    static constexpr int COUNT = 8;
};

} // namespace tenfold
