#pragma once

namespace tenfold {

// Which step of the first-time tutorial is running: 0 none, 1 and 2 its two steps. The board, the input
// handler, the loop and the application flow all read it, so it lives at the bottom, in the run's context.
class TutorialProgress {
public:
    static int Index();
    static void SetIndex(int index);
    static bool IsActive() { return Index() == 1 || Index() == 2; }
    static bool IsSecondStep() { return Index() == 2; }
};

} // namespace tenfold
