/*
 * Runs one level on a headless world and lets a test read, rewrite and play its board. The
 * constructor builds world, runner and assets; StartLevel must then make the loop before Loop or
 * the input waits are of use. Gestures turn a cell into a canvas point, queue one pointer event
 * and go through Step. Step and RunUntil both pass through WatchBoard, which checks the board
 * whenever input opens. Board tables list the top row first, while the grid and Snapshot count
 * rows from the bottom.
 */
#include "support/LevelHarness.h"

#include "support/LevelCard.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "game/board/Block.h"
#include "game/board/BlockColorConfig.h"
#include "game/board/BoardInvariant.h"
#include "game/board/GridSystem.h"
#include "game/board/ITouchable.h"
#include "game/core/Constants.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/ui/LevelInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tenfold::harness {

namespace {

// The face of a block is centred half a cell up and right of its node's origin.
constexpr engine::Vec3 FACE_CENTRE{0.5f, 0.5f, 0.f};

} // namespace

// Matches whole entries: "Merge" does not count "Merge(3)".
int RecordingGameState::Count(const std::string& entry) const {
    return static_cast<int>(std::count(Journal.begin(), Journal.end(), entry));
}

LevelHarness::LevelHarness(int level, uint64_t seed)
    : _level(level), _seed(seed), _random(seed), _world(std::make_unique<engine::World>()),
      _runner(std::make_unique<engine::HeadlessRunner>(*_world)),
      _assets(std::make_unique<GameAssets>(*_world, _prefs, _random)) {
    _assets->GameLevel.SetValue(level);
    // The assets hold the address of this harness's own stub, so the stub has to outlive them.
    _assets->GameStateInfo.MilestoneTracker = &Tracker;
}

LevelHarness::~LevelHarness() {
    // The scene goes first: its components still point into the assets.
    _loop = nullptr;
    // The runner was built on the world, so it goes before it.
    _runner.reset();
    _world.reset();
    _assets.reset();
    // The tutorial index and the loaded templates live outside the harness and would otherwise
    // carry over into the next one.
    GameplayTutorial::SetIndex(0);
    engine::Resources::Clear();
}

bool LevelHarness::StartLevel() {
    // Reseeding ahead of Init and the loop's creation makes a second start on the same harness
    // draw from the same seed again, however much the first play drew.
    _random.Reseed(_seed);
    _assets->GameStateInfo.Init();
    const engine::ObjectTemplate* loopTemplate = engine::Resources::Load(GameAssets::GAME_LOOP_TEMPLATE);
    if (loopTemplate == nullptr) {
        return false;
    }
    engine::Node& node = engine::Instantiate(*loopTemplate, _world->Root());
    _loop = node.GetComponent<GameLoop>();
    if (_loop == nullptr) {
        return false;
    }
    _loop->Listener = &Listener;
    // The plain pointer is not cleared when a test destroys the loop; WatchBoard uses this weak
    // one to notice.
    _watchedLoop = engine::WeakRef<GameLoop>(_loop);
    Step(); // Start: the level set-up runs up to the board sweep
    // A move must already be in progress after the first frame. Without that check, a level whose
    // sweep never began could pass as started because its input was open.
    return _loop->IsMoveInProgress() && RunUntilInputAllowed();
}

bool LevelHarness::StartLevelPastTheCard() {
    return StartLevel() && ContinuePastLevelCard(*_world, *_runner);
}

void LevelHarness::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // Advances a single frame at a time: running them in one go would hide an opening of input
        // that closes again in between.
        _runner->Steps(1);
        WatchBoard();
    }
}

void LevelHarness::WatchBoard() {
    // A test may destroy the loop itself.
    const GameLoop* loop = _watchedLoop.Get();
    const bool open = loop != nullptr && loop->AllowInput();
    // Acts only on the change from closed to open, so a board that stays open for 100 frames is
    // checked once. A destroyed loop counts as closed.
    if (open && !_inputWasOpen) {
        // Input opens when a move has settled: from here the player may touch any block on the board.
        const std::string broken = BoardInvariant::Check(_assets->Grid);
        if (!broken.empty()) {
            // Records the failure without ending the test, so the run goes on.
            ADD_FAILURE() << "the board is unsound at frame " << Frame() << ": " << broken;
        }
    }
    _inputWasOpen = open;
}

std::string LevelHarness::CheckBoard() const {
    return BoardInvariant::Check(_assets->Grid);
}

int64_t LevelHarness::Frame() const {
    return _world->GetClock().FrameCount();
}

double LevelHarness::Time() const {
    return _world->GetClock().Time();
}

bool LevelHarness::RunUntil(const std::function<bool()>& predicate, double limitSeconds) {
    const auto watched = [this, &predicate] {
        // Watching comes first, so the state that satisfies the predicate is checked before the
        // wait ends. Repeated calls in one frame do no harm, since _inputWasOpen already holds the
        // answer.
        WatchBoard();
        return predicate();
    };
    return _runner->RunUntil(watched, limitSeconds);
}

bool LevelHarness::RunUntilInputAllowed(double limitSeconds) {
    const GameLoop* loop = _loop;
    return loop != nullptr && RunUntil([loop] { return loop->AllowInput(); }, limitSeconds);
}

Block* LevelHarness::At(int row, int col) const {
    return _assets->Grid.GetBlockAtIndex(row, col);
}

void LevelHarness::SetBoard(const BoardTable& numbers, const BoardTable& stacks) {
    const int rows = static_cast<int>(numbers.size());
    for (int line = 0; line < rows; ++line) {
        const int row = rows - 1 - line;
        const auto& values = numbers[static_cast<size_t>(line)];
        for (int col = 0; col < static_cast<int>(values.size()); ++col) {
            Block* block = At(row, col);
            // Blocks are only rewritten, never created, so a number given for an empty cell has no
            // effect.
            if (block == nullptr) {
                continue;
            }
            const int value = values[static_cast<size_t>(col)];
            if (value < 0) {
                _world->Destroy(block->GetNode());
                // Empties the cell's entry, so At gives null for it and Numbers reads -1.
                _assets->Grid.AddToGrid(row, col, nullptr);
                continue;
            }
            // The lookup is unchecked: a stacks table must have an entry for every cell that is
            // rewritten.
            const int stack =
                stacks.empty() ? 1 : stacks[static_cast<size_t>(line)][static_cast<size_t>(col)];
            block->GetNode().SetActive(true);
            block->ClearStack();
            block->SetGridPosition({row, col}, value);
            block->SetColor(_assets->BlockColorConfig.GetStyleForIndex(value));
            // Adds what goes beyond the first: a stack of 3 adds 2, and 0 or less is treated as 1
            // and adds none.
            block->AddToStack(std::max(stack, 1) - 1);
            block->ResetScale();
            block->SetSortingOrder();
            block->SetBlockName();
        }
    }
}

BoardTable LevelHarness::Numbers() const {
    BoardTable table;
    // Walks from the top row down, so the result has the layout SetBoard takes.
    for (int row = Constants::Rows - 1; row >= 0; --row) {
        std::vector<int> line;
        for (int col = 0; col < Constants::Columns; ++col) {
            const Block* block = At(row, col);
            line.push_back(block != nullptr ? block->ColorIndex() : -1);
        }
        table.push_back(std::move(line));
    }
    return table;
}

BoardTable LevelHarness::Stacks() const {
    BoardTable table;
    for (int row = Constants::Rows - 1; row >= 0; --row) {
        std::vector<int> line;
        for (int col = 0; col < Constants::Columns; ++col) {
            const Block* block = At(row, col);
            // An empty cell reads 0 here, but SetBoard raises a 0 to 1; only a -1 in the numbers
            // empties a cell.
            line.push_back(block != nullptr ? block->StackCount() : 0);
        }
        table.push_back(std::move(line));
    }
    return table;
}

int LevelHarness::EmptyCells() const {
    int empty = 0;
    for (int row = 0; row < Constants::Rows; ++row) {
        for (int col = 0; col < Constants::Columns; ++col) {
            empty += At(row, col) == nullptr ? 1 : 0;
        }
    }
    return empty;
}

std::vector<ITouchable*> LevelHarness::Touchables(const std::vector<GridIndex>& cells) const {
    std::vector<ITouchable*> touchables;
    for (const GridIndex cell : cells) {
        // An empty cell adds a null, which keeps the result in step with the cells by index.
        touchables.push_back(At(cell));
    }
    return touchables;
}

std::vector<Block*> LevelHarness::BlocksAt(const std::vector<GridIndex>& cells) const {
    std::vector<Block*> blocks;
    for (const GridIndex cell : cells) {
        blocks.push_back(At(cell));
    }
    return blocks;
}

// Keeps addresses, not copies, so a later board can be compared by block identity.
CellBlocks LevelHarness::Snapshot() const {
    CellBlocks cells(static_cast<size_t>(Constants::Rows));
    for (int row = 0; row < Constants::Rows; ++row) {
        for (int col = 0; col < Constants::Columns; ++col) {
            cells[static_cast<size_t>(row)].push_back(At(row, col));
        }
    }
    return cells;
}

std::string LevelHarness::CheckRemovedAndRefilled(const CellBlocks& before,
                                                  const std::vector<Block*>& removed) const {
    const auto isRemoved = [&removed](const Block* block) {
        return std::find(removed.begin(), removed.end(), block) != removed.end();
    };
    std::string differences;
    const auto cellText = [](int row, int col) {
        return "(" + std::to_string(row) + "," + std::to_string(col) + ")";
    };
    for (int col = 0; col < Constants::Columns; ++col) {
        // Collected from the bottom up, so a block's index here is the row it should fall to. If a
        // column held A, B, C, D and B was removed, A, C and D belong in rows 0 to 2 and row 3
        // needs a refill.
        std::vector<Block*> kept;
        for (int row = 0; row < Constants::Rows; ++row) {
            Block* block = before[static_cast<size_t>(row)][static_cast<size_t>(col)];
            if (block != nullptr && !isRemoved(block)) {
                kept.push_back(block);
            }
        }
        for (int row = 0; row < Constants::Rows; ++row) {
            Block* now = At(row, col);
            if (row < static_cast<int>(kept.size())) {
                if (now != kept[static_cast<size_t>(row)]) {
                    differences += " kept block not at " + cellText(row, col) + ";";
                }
            } else if (now == nullptr || !isRemoved(now) || !now->GetNode().ActiveSelf()) {
                // Any removed block will do, whichever column it came from, but it must be active
                // again.
                differences += " " + cellText(row, col) + " not refilled with a removed block;";
            }
        }
    }
    return differences;
}

engine::Vec2 LevelHarness::CanvasPointOf(GridIndex cell) const {
    const Block* block = At(cell);
    // An empty cell has no face to aim at, so a gesture on it goes to the default point.
    if (block == nullptr) {
        return {};
    }
    return _world->GetCamera().WorldToCanvas(block->GetNode().WorldPosition() + FACE_CENTRE);
}

// Queues first and then steps, so the event is there for the frame that follows and the board is
// watched in that frame.
void LevelHarness::SendPointer(engine::PointerPhase phase, engine::Vec2 canvasPoint) {
    _world->QueuePointer({phase, canvasPoint});
    Step();
}

void LevelHarness::Press(GridIndex cell) {
    SendPointer(engine::PointerPhase::Down, CanvasPointOf(cell));
}

void LevelHarness::MoveTo(GridIndex cell) {
    SendPointer(engine::PointerPhase::Move, CanvasPointOf(cell));
}

void LevelHarness::Release(GridIndex cell) {
    SendPointer(engine::PointerPhase::Up, CanvasPointOf(cell));
}

void LevelHarness::Drag(const std::vector<GridIndex>& cells) {
    if (cells.empty()) {
        return;
    }
    // Points are taken before the release: the chain's blocks start moving at once.
    const engine::Vec2 last = CanvasPointOf(cells.back());
    Press(cells.front());
    // Three cells take four frames: press, two moves, release. A single cell gets no move at all.
    for (size_t i = 1; i < cells.size(); ++i) {
        MoveTo(cells[i]);
    }
    SendPointer(engine::PointerPhase::Up, last);
}

void LevelHarness::Tap(engine::Vec2 canvasPoint) {
    SendPointer(engine::PointerPhase::Down, canvasPoint);
    SendPointer(engine::PointerPhase::Up, canvasPoint);
}

// Does not wait for the button to become interactable or look at whether the card closed: true
// means only that the tap was sent.
bool LevelHarness::PressContinue() {
    const LevelInfo* card = LevelInfo::Instance();
    if (card == nullptr || card->ContinueButton == nullptr) {
        return false;
    }
    const engine::Vec3 centre = card->ContinueButton->GetNode().WorldPosition();
    Tap({centre.x, centre.y});
    return true;
}

} // namespace tenfold::harness
