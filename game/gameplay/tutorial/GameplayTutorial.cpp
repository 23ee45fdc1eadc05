/*
 * Runs the first-time tutorial as a looping coroutine on a host component. Each pass asks the
 * guide to show the hand along the current step's chain while the same blocks are selected through
 * BlocksInputHandler. A player touch stops the loop; a release without a merge starts it again
 * after a longer wait, and a merge moves the step index on. The index decides which board, chain,
 * timing and texts are used. Start has to supply the grid and host before a demonstration can run,
 * and Cleanup lets go of the host when the level ends.
 */
#include "game/gameplay/tutorial/GameplayTutorial.h"

#include "engine/core/Scheduler.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/board/Block.h"
#include "game/board/GridSystem.h"
#include "game/board/ITouchable.h"
#include "game/core/Constants.h"
#include "game/core/GameContext.h"
#include "game/gameplay/input/BlocksInputHandler.h"
#include "game/gameplay/tutorial/ITutorialGuide.h"
#include "game/gameplay/tutorial/ITutorialHud.h"
#include "game/gameplay/tutorial/TutorialTextIndex.h"
#include "game/variables/DBBool.h"

#include <algorithm>

namespace tenfold {

namespace {

constexpr int H = -2;

// Rows are listed from the bottom up, so the third line here is row 2, the row STEP_ONE_CHAIN runs
// through.
constexpr GameplayTutorial::Plan STEP_ONE_GRID = {{
    {H, H, H, H, H},
    {H, H, H, H, H},
    {H, 0, 0, 0, H},
    {H, H, H, H, H},
}};

constexpr GameplayTutorial::Plan STEP_TWO_GRID = {{
    {H, H, H, H, H},
    {1, 1, 1, 1, 1},
    {0, 0, 1, 0, 0},
    {H, H, H, H, H},
}};

// The step-two chain takes its one diagonal step into the top 2 and back down.
const GameplayTutorial::Cells STEP_ONE_CHAIN = {{2, 1}, {2, 2}, {2, 3}};
// Every cell listed here holds index 1 in STEP_TWO_GRID, so the board and the chain have to be
// changed together. TOP_CELL must stay in the list, since MissingText treats it as the one special
// cell.
const GameplayTutorial::Cells STEP_TWO_CHAIN = {{1, 0}, {1, 1}, {2, 2}, {1, 2}, {1, 3}, {1, 4}};

// The hand points at a block's face, half a cell up and right of its node's origin.
constexpr engine::Vec3 FACE_CENTRE{0.5f, 0.5f, 0.f};

// Stands in when no guide is set, so callers of Guide() need no null check.
class SilentGuide final : public ITutorialGuide {
public:
    void ShowHand(std::vector<engine::Vec3> /*path*/, float /*duration*/) override {}
    void KillHand() override {}
    void PinText(int /*index*/) override {}
    void FlashText(int /*index*/) override {}
    void UnpinText() override {}
};

bool Holds(const GameplayTutorial::Cells& cells, GridIndex cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

} // namespace

struct GameplayTutorial::State {
    DBBool* IntroTutorialShown = nullptr;
    GridSystem* Grid = nullptr;
    // Both go with the level at every step; a routine or a call that outlives them finds them gone.
    engine::WeakRef<engine::Component> Host;
    engine::WeakRef<engine::Component> Hud;
    // 0 means no demonstration is running.
    engine::RoutineId Routine = 0;
    // Not owned; null selects Silent.
    ITutorialGuide* Guide = nullptr;
    SilentGuide Silent;
};

GameplayTutorial::State& GameplayTutorial::GetState() {
    return GameContext::Current().Get<State>();
}

// Looked up afresh at each call, so a guide swapped during a demonstration receives the next call.
ITutorialGuide& GameplayTutorial::Guide() {
    State& state = GetState();
    return state.Guide != nullptr ? *state.Guide : state.Silent;
}

void GameplayTutorial::SetGuide(ITutorialGuide* guide) {
    GetState().Guide = guide;
}

// --- the steps -------------------------------------------------------------------------------------------

const GameplayTutorial::Plan& GameplayTutorial::GetGrid() {
    return IsSecondStep() ? STEP_TWO_GRID : STEP_ONE_GRID;
}

const GameplayTutorial::Cells& GameplayTutorial::GetBlockIndexes() {
    return IsSecondStep() ? STEP_TWO_CHAIN : STEP_ONE_CHAIN;
}

double GameplayTutorial::TimePerBlock() {
    return IsSecondStep() ? STEP_TWO_TIME_PER_BLOCK : STEP_ONE_TIME_PER_BLOCK;
}

int GameplayTutorial::ExtraStack() {
    // Every block of the chain brings one stack; the extra stack makes up the rest of an upgrade.
    const int plain = static_cast<int>(STEP_TWO_CHAIN.size());
    // With the six-block chain, a StackToMerge of 10 would give 4 extra; 6 or less gives 0.
    return std::max(0, Constants::StackToMerge() - plain);
}

int GameplayTutorial::BlocksCountToMerge(int configured) {
    if (Index() != STEP_ONE) {
        return configured;
    }
    // Only ever lowers the setting: 5 becomes 3, while 2 stays 2.
    return std::min(configured, static_cast<int>(STEP_ONE_CHAIN.size()));
}

int GameplayTutorial::MissingText(const Cells& releasedCells) {
    if (!IsSecondStep()) {
        return TutorialTextIndex::STEP_ONE_TOO_SHORT;
    }
    // Order and extra cells don't matter. Releasing the five cells of row 1 without the top asks
    // for the top; if one of those five is missing as well, the text asks for all six.
    const bool allButTheTop = std::all_of(STEP_TWO_CHAIN.begin(), STEP_TWO_CHAIN.end(), [&](GridIndex cell) {
        return cell == TOP_CELL || Holds(releasedCells, cell);
    });
    return allButTheTop && !Holds(releasedCells, TOP_CELL) ? TutorialTextIndex::STEP_TWO_ADD_TOP
                                                           : TutorialTextIndex::STEP_TWO_ALL_SIX;
}

// --- life cycle ------------------------------------------------------------------------------------------

void GameplayTutorial::Activate(DBBool* introTutorialShown) {
    SetIndex(STEP_ONE);
    GetState().IntroTutorialShown = introTutorialShown;
}

void GameplayTutorial::Start(GridSystem& grid, engine::Component& host) {
    State& state = GetState();
    // Has to come before Host is replaced, because the routine can only be stopped on the
    // component that started it.
    StopDemonstration();
    state.Grid = &grid;
    state.Host = engine::WeakRef<engine::Component>(host);
    StartTutorial(false);
    HideHud(host);
}

void GameplayTutorial::HideHud(engine::Component& host) {
    State& state = GetState();
    ITutorialHud* found = host.GetWorld().Root().GetComponentInChildren<ITutorialHud>();
    // The weak reference holds a Component, so the interface is cast across to it here and back
    // again to call Hide.
    state.Hud = engine::WeakRef<engine::Component>(dynamic_cast<engine::Component*>(found));
    if (auto* hud = dynamic_cast<ITutorialHud*>(state.Hud.Get())) {
        hud->Hide(true);
    }
}

void GameplayTutorial::StartTutorial(bool isResuming) {
    if (!IsActive()) {
        return;
    }
    // Routine holds a single id; starting over a live demonstration would lose the old id and
    // leave two loops selecting blocks.
    StopDemonstration();
    engine::Component* host = GetState().Host.Get();
    if (host == nullptr || host->IsBeingDestroyed()) {
        return;
    }
    GetState().Routine = host->StartRoutine(Demonstration(isResuming));
}

void GameplayTutorial::StopDemonstration() {
    State& state = GetState();
    if (engine::Component* host = state.Host.Get(); host != nullptr && state.Routine != 0) {
        host->StopRoutine(state.Routine);
    }
    // Cleared even if the host is gone, so a stale id is never passed to a later host.
    state.Routine = 0;
}

void GameplayTutorial::TouchStarted() {
    if (!IsActive()) {
        return;
    }
    StopDemonstration();
    // A routine stopped in mid-pass doesn't reach its own EndTouchSimulation, so the half-drawn
    // chain is ended here.
    BlocksInputHandler::EndTouchSimulation();
    Guide().KillHand();
}

void GameplayTutorial::TouchEnded(const std::vector<ITouchable*>& releasedChain) {
    if (!IsActive()) {
        return;
    }
    // An empty release gets no text, but the demonstration still resumes.
    if (!releasedChain.empty()) {
        Cells cells;
        cells.reserve(releasedChain.size());
        for (const ITouchable* block : releasedChain) {
            cells.push_back(block->GetGridIndex());
        }
        // Shown for as long as the demonstration waits before it resumes.
        Guide().FlashText(MissingText(cells));
    }
    StartTutorial(true);
}

bool GameplayTutorial::Merged() {
    if (!IsActive()) {
        return false;
    }
    StopDemonstration();
    // Read before the index moves on: 1 becomes 2 and returns true, 2 becomes 3 and completes the
    // tutorial.
    const bool stepTwoFollows = Index() == STEP_ONE;
    SetIndex(Index() + 1);
    if (stepTwoFollows) {
        Guide().FlashText(TutorialTextIndex::STEP_ONE_DONE);
        return true;
    }
    Guide().FlashText(TutorialTextIndex::TUTORIAL_DONE);
    TutorialCompleted();
    return false;
}

void GameplayTutorial::TutorialCompleted() {
    State& state = GetState();
    if (state.IntroTutorialShown != nullptr) {
        state.IntroTutorialShown->SetValue(true);
    }
}

void GameplayTutorial::Cleanup() {
    // Needs Host, so it runs before the reset below.
    StopDemonstration();
    Guide().KillHand();
    Guide().UnpinText();
    State& state = GetState();
    state.Host.Reset();
    state.Hud.Reset();
}

// --- the demonstration -----------------------------------------------------------------------------------

void GameplayTutorial::SelectBlock(int row, int col) {
    const GridSystem* grid = GetState().Grid;
    if (Block* block = grid != nullptr ? grid->GetBlockAtIndex(row, col) : nullptr) {
        BlocksInputHandler::SelectBlockSimulation(block);
    }
}

std::vector<engine::Vec3> GameplayTutorial::GetBlocksPath(const Cells& blockIndexes) {
    std::vector<engine::Vec3> path;
    const GridSystem* grid = GetState().Grid;
    if (grid == nullptr) {
        return path;
    }
    path.reserve(blockIndexes.size());
    for (const GridIndex cell : blockIndexes) {
        // Cells without a block are skipped, so the path can be shorter than the chain.
        if (const Block* block = grid->GetBlockAtIndex(cell.Row, cell.Column)) {
            path.push_back(block->GetNode().WorldPosition() + FACE_CENTRE);
        }
    }
    return path;
}

engine::Routine GameplayTutorial::Demonstration(bool isResuming) {
    co_await engine::Wait(isResuming ? RESUME_WAIT : FIRST_WAIT);
    Guide().PinText(IsSecondStep() ? TutorialTextIndex::STEP_TWO : TutorialTextIndex::STEP_ONE);
    // A copy, so the loop keeps the chain it began with across its waits.
    const Cells chain = GetBlockIndexes();
    const double timePerBlock = TimePerBlock();
    // The hand travels between blocks, one interval fewer than there are blocks: 2 * 0.44 = 0.88 s
    // in step one, 5 * 0.4 = 2 s in step two. It is thus due at each block as that block is
    // selected.
    const auto handDuration = static_cast<float>(timePerBlock * static_cast<double>(chain.size() - 1));
    // Has no exit of its own; it runs until StopDemonstration stops the routine. The path is
    // rebuilt on each pass from the blocks' current positions.
    while (true) {
        Guide().ShowHand(GetBlocksPath(chain), handDuration);
        for (const GridIndex cell : chain) {
            SelectBlock(cell.Row, cell.Column);
            co_await engine::Wait(timePerBlock);
        }
        co_await engine::Wait(WAIT_BEFORE_CLEAR);
        BlocksInputHandler::EndTouchSimulation();
        co_await engine::Wait(WAIT_AFTER_CLEAR);
    }
}

} // namespace tenfold
