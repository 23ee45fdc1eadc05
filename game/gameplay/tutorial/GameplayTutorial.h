#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "game/board/GridCoordinates.h"
#include "game/core/TutorialProgress.h"

#include <array>
#include <vector>

namespace engine {
class Component;
}

namespace tenfold {

class DBBool;
class GridSystem;
class ITouchable;
class ITutorialGuide;

// The first-time tutorial: two small fixed boards on which a hand shows the chain to draw while the chain
// is selected for the player, over and over, until the player touches the board. A merge of the player's
// own chain sets up the next step (or the first real level); a cancelled chain is told what it lacks and
// the demonstration resumes. Its step (0 not running, 1 step one, 2 step two, 3 finished in this run) is
// the run's TutorialProgress; the rest of its state lives in the run's context as well.
class GameplayTutorial {
public:
    using Plan = std::array<std::array<int, 5>, 4>;
    using Cells = std::vector<GridIndex>;

    static constexpr int NOT_RUNNING = 0;
    static constexpr int STEP_ONE = 1;
    static constexpr int STEP_TWO = 2;
    static constexpr int FINISHED = 3;

    // Seconds the hand spends on each demonstrated block.
    static constexpr double STEP_ONE_TIME_PER_BLOCK = 0.44;
    static constexpr double STEP_TWO_TIME_PER_BLOCK = 0.4;
    // The demonstration's pauses: before its first pass (longer when it resumes after the player's own
    // try, so the text about that try can be read), before and after clearing each simulated chain.
    static constexpr double FIRST_WAIT = 0.2;
    static constexpr double RESUME_WAIT = 1.2;
    static constexpr double WAIT_BEFORE_CLEAR = 0.2;
    static constexpr double WAIT_AFTER_CLEAR = 0.3;

    // Step two's block with the extra stack, and the block above the row that the chain must take in.
    static constexpr GridIndex EXTRA_STACK_CELL{1, 3};
    static constexpr GridIndex TOP_CELL{2, 2};

    static int Index() { return TutorialProgress::Index(); }
    static void SetIndex(int index) { TutorialProgress::SetIndex(index); }
    static bool IsActive() { return TutorialProgress::IsActive(); }
    static bool IsSecondStep() { return TutorialProgress::IsSecondStep(); }

    // The fixed board of the current step, [row][column], row 0 at the bottom; -2 is a hidden block.
    static const Plan& GetGrid();
    // The demonstrated chain of the current step, in order.
    static const Cells& GetBlockIndexes();
    static double TimePerBlock();
    // Step two's extra stack: the demonstrated chain then holds exactly Constants::StackToMerge (never
    // less than none).
    static int ExtraStack();
    // The fewest blocks a chain needs in the current step: step one's chain must do whatever the setting.
    static int BlocksCountToMerge(int configured);

    // Arms step one at the end of the boot; `introTutorialShown` (kept for the run) is set once the last
    // step is done.
    static void Activate(DBBool* introTutorialShown);
    // Level start while the tutorial runs, in place of the level card: keeps the board and the host (the
    // game loop, whose routines the demonstration runs among), starts the demonstration and hides the HUD.
    static void Start(GridSystem& grid, engine::Component& host);
    static void StartTutorial(bool isResuming);
    // Every touch start: the demonstration, its simulated chain and the hand stop at once.
    static void TouchStarted();
    // The player's chain was released without a merge (`releasedChain` is what it held): the step's text
    // says what it lacks and the demonstration resumes.
    static void TouchEnded(const std::vector<ITouchable*>& releasedChain);
    // A tutorial merge was resolved: the next step. True when step two follows; after the last step the
    // tutorial is completed and false is returned.
    static bool Merged();
    static void TutorialCompleted();
    // The level is taken down: the hand goes and the step's text with it.
    static void Cleanup();

    // The simulated selection of the block in that cell.
    static void SelectBlock(int row, int col);
    // Where the hand points for each cell: the face centres of their blocks, in world space, in order.
    static std::vector<engine::Vec3> GetBlocksPath(const Cells& blockIndexes);
    // The text that says what a released chain of these cells lacks in the current step.
    static int MissingText(const Cells& releasedCells);

    // The presentation of the hand and the text; null goes back to showing nothing. It must outlive its
    // registration.
    static void SetGuide(ITutorialGuide* guide);

private:
    struct State;
    static State& GetState();
    static ITutorialGuide& Guide();
    static engine::Routine Demonstration(bool isResuming);
    static void StopDemonstration();
    static void HideHud(engine::Component& host);
};

} // namespace tenfold
