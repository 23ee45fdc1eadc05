/*
 * Decides which number each cell gets and puts the blocks on the board. Init opens a level with
 * the tutorial's grid or with a clustered layout, drawn again until it holds a possible merge;
 * SpawnSavedGrid rebuilds a recorded board, and FillRandomGrid refills the cells a move emptied.
 * Numbers are settled in a GridIndexes plan before blocks are touched, so plans can be tested or
 * previewed without changing the scene. BeginLevel has to run first, as the plans depend on the
 * level's minimum. Start layouts draw from Noise with the session as seed, refills from the
 * RefillRandom stream.
 */
#include "game/gameplay/spawning/BlockSpawning.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/board/Block.h"
#include "game/board/BlockColorConfig.h"
#include "game/board/BlockStyleInfo.h"
#include "game/board/GridSystem.h"
#include "game/core/Constants.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/gameplay/GraceMoves.h"
#include "game/gameplay/spawning/Noise.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/util/MissingReferences.h"
#include "game/variables/Bool.h"
#include "game/variables/Int.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace tenfold {

namespace {

// Curve values count in hundredths: 0.25 becomes a weight of 25, and anything that rounds to 0 is
// not drawn.
constexpr float WEIGHT_SCALE = 100.f;
// Keeps the running sums far from overflow whatever the curve returns.
constexpr float MAX_WEIGHT = 1e6f;

// A fixed-capacity list of cells, so a layout step does not allocate.
struct CellList {
    // Add does not check the capacity. It holds because the lists here take each board cell at
    // most once.
    std::array<GridIndex, GridIndexes::MAX_CELLS> Cells{};
    int32_t Count = 0;

    // Old cells stay in the array; Count alone decides where end() is.
    void Clear() { Count = 0; }
    void Add(GridIndex cell) { Cells[static_cast<std::size_t>(Count++)] = cell; }
    bool Empty() const { return Count == 0; }
    GridIndex At(int32_t index) const { return Cells[static_cast<std::size_t>(index)]; }
    const GridIndex* begin() const { return Cells.data(); }
    const GridIndex* end() const { return Cells.data() + Count; }
};

// Cells come out row by row. GetClusteredGrid draws positions in this list, so another order would
// change the layout a seed gives.
void CollectUnassigned(const GridIndexes& plan, CellList& cells) {
    cells.Clear();
    for (int32_t row = 0; row < plan.Rows(); ++row) {
        for (int32_t col = 0; col < plan.Columns(); ++col) {
            if (plan[row][col] == GridIndexes::EMPTY) {
                cells.Add({row, col});
            }
        }
    }
}

// True unless one of the cell's neighbours with another number holds `typeIndex`.
bool PassesTypeTest(const GridIndexes& plan, GridIndex cell, int32_t typeIndex, bool diagonal) {
    // For a cell not yet assigned this is EMPTY. `typeIndex` is the cluster counter itself, not
    // the number written for it: with numbers 3 to 6 on the plan, a counter of 7 or more matches
    // no neighbour and the test passes.
    const int32_t own = plan[cell];
    for (const GridIndex& next : GridCoordinates::GetNeighbours(cell, diagonal)) {
        const int32_t value = plan[next];
        if (value != own && value == typeIndex) {
            return false;
        }
    }
    return true;
}

int32_t CountPassing(const GridIndexes& plan, const CellList& cells, int32_t typeIndex, bool diagonal) {
    int32_t count = 0;
    for (const GridIndex& cell : cells) {
        count += PassesTypeTest(plan, cell, typeIndex, diagonal) ? 1 : 0;
    }
    return count;
}

struct Border {
    int32_t Size = 0;
    bool AnyPassing = false;
};

// The distinct cells next to the cluster that hold another number than their cluster neighbour, and
// whether one of them passes the type test.
Border ScanBorder(const GridIndexes& plan, const CellList& cluster, int32_t typeIndex, bool diagonal) {
    // Marks border cells already counted, since one cell can touch several cells of the cluster.
    std::array<bool, GridIndexes::MAX_CELLS> seen{};
    Border border;
    for (const GridIndex& cell : cluster) {
        const int32_t own = plan[cell];
        for (const GridIndex& next : GridCoordinates::GetNeighbours(cell, diagonal)) {
            bool& mark = seen[static_cast<std::size_t>(next.Row * plan.Columns() + next.Column)];
            // Cells of one cluster share a number, so this also keeps the cluster itself out of
            // its border.
            if (mark || plan[next] == own) {
                continue;
            }
            mark = true;
            ++border.Size;
            // The size goes on counting after a passing cell is found, because the caller draws
            // over the whole border.
            border.AnyPassing = border.AnyPassing || PassesTypeTest(plan, next, typeIndex, diagonal);
        }
    }
    return border;
}

int32_t RoundedWeight(float curveValue) {
    // Negative weights are outside the curve's contract; they count as 0 so the sums stay valid.
    const float scaled = std::nearbyint(curveValue * WEIGHT_SCALE);
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // up as 0.
    if (!(scaled > 0.f)) {
        return 0;
    }
    // Limited before the cast, as converting a float beyond the int32_t range is undefined.
    return scaled >= MAX_WEIGHT ? static_cast<int32_t>(MAX_WEIGHT) : static_cast<int32_t>(scaled);
}

bool IsAllowed(const std::vector<int32_t>& numbers, int32_t number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// Only logs: the callers write the number into the plan either way.
void ReportIfNotAllowed(const std::vector<int32_t>& numbers, int32_t number) {
    if (!IsAllowed(numbers, number)) {
        engine::Log::Error("Not Contains this number " + std::to_string(number));
    }
}

} // namespace

void BlockSpawning::Init(const LevelSpawnResponse& levelSpawnResponse) {
    // Before the layout, which reads the level's minimum and continues the cluster counter reset
    // here.
    BeginLevel(levelSpawnResponse);
    WarnAboutUnwiredFields();
    if (GameplayTutorial::IsActive()) {
        SpawnFtueGrid(GridIndexes::From(GameplayTutorial::GetGrid()));
        return;
    }
    SpawnBlocksInGrid(BuildStartPlan());
}

void BlockSpawning::BeginLevel(const LevelSpawnResponse& levelSpawnResponse) {
    _levelSpawnResponse = levelSpawnResponse;
    // Back to 0 so that a level's first layout does not depend on the levels played before it.
    // Within a level the counter runs on from attempt to attempt, which is what makes the attempts
    // differ under the same seed.
    _typeIndex = 0;
    _spawnVariation = Constants::SpawnVariation;
}

GridIndexes BlockSpawning::BuildStartPlan() {
    GridIndexes plan;
    if (GridSystem == nullptr) {
        engine::Log::Error("[ERR][BlockSpawning] No grid to test the start layout on; using one layout");
        return GetClusteredGrid(GridIndexes());
    }
    // Once the cluster counter has passed every number the layout writes, the type test always passes
    // and a layout depends only on the counter modulo the variation. From then on, that many failed
    // attempts in a row mean every further attempt repeats a failed one, so the search stops there.
    const int32_t variation = std::max(_spawnVariation, 1);
    // With MinIndex 3 and variation 4 this is 7. From there a start counter matters only by its
    // remainder modulo 4, and each remainder leads to a fixed next one, so after four failures the
    // fifth start must repeat an earlier one. The sum is widened so it cannot overflow.
    const int64_t repeatingFrom = static_cast<int64_t>(_levelSpawnResponse.MinIndex) + variation;
    int32_t repeatingFailures = 0;
    for (int32_t attempt = 0; attempt < MAX_START_LAYOUT_ATTEMPTS; ++attempt) {
        const int32_t startType = _typeIndex;
        plan = GetClusteredGrid(GridIndexes());
        if (GridSystem->GridHasMatchingElements(plan)) {
            return plan;
        }
        // Judged by the counter the attempt started with, because GetClusteredGrid has already
        // moved _typeIndex on.
        if (startType >= repeatingFrom && ++repeatingFailures >= variation) {
            break;
        }
    }
    engine::Log::Error("[ERR][BlockSpawning] No start layout with a possible merge for session " +
                       std::to_string(CurrentSession != nullptr ? CurrentSession->Value : 0) +
                       "; using the last one");
    return plan;
}

// Fills the plan's EMPTY cells cluster by cluster; cells that already have a number stay as they
// are. `t` counts clusters, `n` is the length left to the current one, `a` is the position of the
// next cell in the unassigned list, and `k` numbers the noise draws so that each gets an index of
// its own.
GridIndexes BlockSpawning::GetClusteredGrid(GridIndexes plan) {
    const int32_t seed = CurrentSession != nullptr ? CurrentSession->Value : 0;
    const int32_t minIndex = _levelSpawnResponse.MinIndex;
    const int32_t variation = std::max(_spawnVariation, 1);
    const bool diagonal = AllowDiagonalMerge != nullptr && AllowDiagonalMerge->Value;

    CellList unassigned;
    CellList cluster;
    CollectUnassigned(plan, unassigned);
    int32_t k = 1;
    int32_t t = _typeIndex;
    int32_t a = Noise::Random(0, seed, 0, unassigned.Count);
    int32_t n = Noise::Random(k, seed, _minClusterLength, _maxClusterLength);
    ++k;

    while (!unassigned.Empty()) {
        // The draw can exceed the list, as a border also counts cells that are already assigned: a
        // draw of 4 with 3 cells left takes position 2.
        const GridIndex cell = unassigned.At(std::clamp(a, 0, unassigned.Count - 1));
        // The counter only grows, while the numbers go round: with minimum 3 and variation 4,
        // counter 5 writes 3 + 1 = 4.
        plan[cell] = minIndex + t % variation;
        cluster.Add(cell);
        // Collected again right after the assignment, so the draws below and the loop condition no
        // longer see this cell.
        CollectUnassigned(plan, unassigned);
        const Border border = ScanBorder(plan, cluster, t, diagonal);
        // Going on takes one noise index. Starting a new cluster takes two: `j` for its length and
        // `k` for its first cell.
        const int32_t j = k;
        ++k;
        --n;
        // A length of 3 gives three cells: `n` is 2 after the first, 1 after the second and 0
        // after the third. A border without a passing cell ends the cluster sooner.
        if (n >= 1 && border.AnyPassing) {
            // The cluster goes on; the draw is over the border's size but picks from the unassigned cells.
            a = Noise::Random(j, seed, border.Size);
            continue;
        }
        n = Noise::Random(j, seed, _minClusterLength, _maxClusterLength);
        ++t;
        const int32_t passing = CountPassing(plan, unassigned, t, diagonal);
        // `passing` only bounds the draw; the position still counts through all unassigned cells.
        if (passing > 0) {
            a = Noise::Random(k, seed, passing);
        } else if (!unassigned.Empty()) {
            // No cell suits the new cluster, so it gets a single one: the next pass lowers `n` to
            // 0 and moves on to another number.
            n = 1;
            a = Noise::Random(k, seed, unassigned.Count);
        }
        ++k;
        cluster.Clear();
    }
    _randomNumber = k;
    _typeIndex = t;
    return plan;
}

void BlockSpawning::SpawnBlocksInGrid(const GridIndexes& plan) {
    // Checked once for the whole board, because CreateBlock uses the template and the parent
    // without testing them.
    if (Block == nullptr || GridSystem == nullptr || GridSystem->BlocksParent == nullptr) {
        engine::Log::Error("[ERR][BlockSpawning] Cannot create the board: the block template, the grid or "
                           "its blocks parent is missing");
        return;
    }
    if (const int32_t unassigned = plan.Count(GridIndexes::EMPTY); unassigned > 0) {
        engine::Log::Error("[ERR][BlockSpawning] The board plan leaves " + std::to_string(unassigned) +
                           " cells unassigned; they stay empty");
    }
    for (int32_t row = 0; row < plan.Rows(); ++row) {
        for (int32_t col = 0; col < plan.Columns(); ++col) {
            if (plan[row][col] == GridIndexes::EMPTY) {
                continue;
            }
            tenfold::Block* block = CreateBlock(row, col, plan[row][col]);
            if (block != nullptr) {
                GridSystem->AddToGrid(row, col, block);
            }
        }
    }
}

void BlockSpawning::SpawnFtueGrid(const GridIndexes& spawnGrid) {
    // Blocks first: the extra stack goes to a block looked up on the filled grid.
    SpawnBlocksInGrid(spawnGrid);
    if (!GameplayTutorial::IsSecondStep() || GridSystem == nullptr) {
        return;
    }
    // The step merges only a chain of a whole upgrade's stacks: the extra stack makes the demonstrated chain
    // exactly that, whatever the upgrade takes.
    const GridIndex cell = GameplayTutorial::EXTRA_STACK_CELL;
    tenfold::Block* block = GridSystem->GetBlockAtIndex(cell.Row, cell.Column);
    if (block != nullptr && GameplayTutorial::ExtraStack() > 0) {
        block->FtueAddToStack(GameplayTutorial::ExtraStack());
    }
}

void BlockSpawning::SpawnSavedGrid(const GridIndexes& plan, const std::vector<int32_t>& stacks) {
    if (Block == nullptr || GridSystem == nullptr || GridSystem->BlocksParent == nullptr) {
        engine::Log::Error("[ERR][BlockSpawning] Cannot restore the board: the block template, the grid or "
                           "its blocks parent is missing");
        return;
    }
    for (int32_t row = 0; row < plan.Rows(); ++row) {
        for (int32_t col = 0; col < plan.Columns(); ++col) {
            if (plan[row][col] == GridIndexes::EMPTY) {
                continue;
            }
            tenfold::Block* block = CreateBlock(row, col, plan[row][col]);
            if (block == nullptr) {
                continue;
            }
            // Row-major, the same order as the record's lists.
            const size_t offset = static_cast<size_t>(row * plan.Columns() + col);
            // A cell beyond the end of the list gets a plain block.
            const int32_t stack = offset < stacks.size() ? stacks[offset] : 1;
            block->ClearStack();
            // The saved value counts the block itself as 1, so a stack of 5 adds 4. Values below 1
            // are treated as 1.
            block->AddToStack(std::max(stack, 1) - 1);
            GridSystem->AddToGrid(row, col, block);
        }
    }
}

tenfold::Block* BlockSpawning::CreateBlock(int32_t row, int32_t col, int32_t value) {
    engine::Node& node = engine::Instantiate(*Block, *GridSystem->BlocksParent);
    tenfold::Block* block = node.GetComponent<tenfold::Block>();
    if (block == nullptr) {
        engine::Log::Error("[ERR][BlockSpawning] The block template \"" + Block->Name + "\" has no Block");
        // Without this the useless copy would stay under the blocks parent.
        node.GetWorld().Destroy(node);
        return nullptr;
    }
    // Leaves before Spawn, so a hidden block gets neither number nor style.
    if (value == Constants::InvisibleBlockId) {
        // Hidden cells still hold a block, which knows its cell like every other.
        node.SetActive(false);
        block->SetGridIndex(row, col);
        return block;
    }
    block->Spawn({row, col}, value, StyleFor(value));
    return block;
}

std::vector<tenfold::Block*> BlockSpawning::FillRandomGrid(std::vector<tenfold::Block*> blocks,
                                                           bool numberUpgraded, int32_t lastConnectedMove) {
    if (GridSystem == nullptr) {
        engine::Log::Error("[ERR][BlockSpawning] No grid to refill");
        return blocks;
    }
    // A copy from before the refill: the loop tests this board, so blocks added on the way do not
    // affect which cells count as empty.
    const GridIndexes board = GridSystem->GetBlockIndexes();
    const GridIndexes plan = BuildRefillPlan(board, numberUpgraded, lastConnectedMove);
    std::size_t next = 0;
    for (int32_t row = 0; row < board.Rows() && next < blocks.size(); ++row) {
        for (int32_t col = 0; col < board.Columns() && next < blocks.size(); ++col) {
            if (board[row][col] != GridIndexes::EMPTY) {
                continue;
            }
            // A null entry uses up its cell, which stays empty. The loops stop once the list runs
            // out, and blocks beyond the number of empty cells are returned without being placed.
            tenfold::Block* block = blocks[next++];
            if (block == nullptr) {
                continue;
            }
            const int32_t value = plan[row][col];
            block->ReSpawn({row, col}, value, StyleFor(value));
            GridSystem->AddToGrid(row, col, block);
        }
    }
    return blocks;
}

GridIndexes BlockSpawning::BuildRefillPlan(const GridIndexes& board, bool numberUpgraded,
                                           int32_t lastConnectedMove) {
    GridIndexes plan = FillRandom(board);
    // The only way past the merge test while a grid is there: no number was upgraded and
    // CanCheckForSolvable lets this refill be unsolvable.
    if (!numberUpgraded && !CanCheckForSolvable(lastConnectedMove)) {
        return plan;
    }
    if (GridSystem == nullptr) {
        return plan;
    }
    for (int32_t attempt = 0; attempt < SOLVABLE_REFILL_TRIES; ++attempt) {
        if (GridSystem->GridHasMatchingElements(plan)) {
            return plan;
        }
        plan = FillRandom(board);
    }
    engine::Log::Info("Spawning Same elements " + std::to_string(LevelNumberOfResponse()));
    // Last resort after the random plans: with one number in all empty cells, neighbouring empty
    // cells hold equal numbers. This plan is not tested again.
    return FillWithSame(board);
}

// Runs the real refill on a copy of the stream. The stream itself does not advance, so a refill
// that follows with the same board and arguments draws the same numbers.
GridIndexes BlockSpawning::PreviewRefillPlan(const GridIndexes& board, bool numberUpgraded,
                                             int32_t lastConnectedMove) {
    engine::RandomGenerator* const stream = RefillRandom;
    engine::RandomGenerator copy = stream != nullptr ? *stream : engine::RandomGenerator();
    // With no stream it stays null, so the preview takes the same fallback as the real refill.
    RefillRandom = stream != nullptr ? &copy : nullptr;
    GridIndexes plan = BuildRefillPlan(board, numberUpgraded, lastConnectedMove);
    // Must be put back before returning, as the copy dies with this call.
    RefillRandom = stream;
    return plan;
}

std::vector<int32_t> BlockSpawning::GetCurrentVariations() const {
    return GridSystem != nullptr ? GetCurrentVariations(GridSystem->GetBlockIndexes())
                                 : GetCurrentVariations(GridIndexes());
}

std::vector<int32_t> BlockSpawning::GetCurrentVariations(const GridIndexes& board) const {
    const int32_t highest = tenfold::GridSystem::GetMaxNumberInGrid(board);
    const int32_t lowest = GridSystem != nullptr
                               ? GridSystem->GetMinNumberAllowed(board)
                               : std::max(highest - Constants::MaxVariety, _levelSpawnResponse.MinIndex) + 1;
    std::vector<int32_t> numbers;
    // Cell values lie one below the numbers they stand for, hence the two - 1. Without a grid,
    // highest 10, MaxVariety 6 and MinIndex 2 give lowest max(4, 2) + 1 = 5 and the values 9 down
    // to 4.
    for (int32_t number = highest - 1; number >= lowest - 1; --number) {
        numbers.push_back(number);
    }
    if (numbers.empty()) {
        // Only a board whose highest number lies below the level minimum (e.g. an empty one) gets
        // here; the level minimum is then the one number to use.
        numbers.push_back(lowest - 1);
    }
    return numbers;
}

int32_t BlockSpawning::GetRandomIndex(std::vector<int32_t>& numbers,
                                      const engine::AnimationCurve& curve) const {
    if (numbers.empty()) {
        return Constants::MinIndexForLevel();
    }
    // Sorts the caller's list in place: the curve's start is the lowest number and its end the
    // highest, and `front()` below means the lowest.
    std::sort(numbers.begin(), numbers.end());
    const std::size_t count = numbers.size();
    const auto weight = [&curve, count](std::size_t i) -> int64_t {
        // A single number sits at the start of the curve.
        const float position = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.f;
        return RoundedWeight(curve.Evaluate(position));
    };
    // Each weight read once (a refill draws for every empty cell and may try several plans).
    constexpr std::size_t KEPT_WEIGHTS = 16;
    std::array<int64_t, KEPT_WEIGHTS> kept{};
    int64_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int64_t w = weight(i);
        if (i < KEPT_WEIGHTS) {
            kept[i] = w;
        }
        total += w;
    }
    // Without a positive weight or a stream there is nothing to draw with, so the lowest number is
    // used.
    if (total <= 0 || RefillRandom == nullptr) {
        return numbers.front();
    }
    // Draws from 1 to total. Staying below INT32_MAX leaves room for the + 1 in the 32-bit call.
    const int64_t draw =
        total < INT32_MAX ? RefillRandom->Range(1, static_cast<int32_t>(total) + 1)
                          : 1 + static_cast<int64_t>(RefillRandom->NextU64() % static_cast<uint64_t>(total));
    int64_t runningSum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        runningSum += i < KEPT_WEIGHTS ? kept[i] : weight(i);
        // Weights 50, 30 and 20 with a draw of 60: the sum is 50, then 80, so the second number
        // wins. A number of weight 0 is never chosen, since the draw is at least 1 and such a
        // number does not raise the sum.
        if (runningSum >= draw) {
            return numbers[i];
        }
    }
    return numbers.front();
}

GridIndexes BlockSpawning::FillRandom(GridIndexes plan) const {
    // Taken once from the board as it was, so numbers filled in below do not change the choice for
    // later cells.
    std::vector<int32_t> numbers = GetCurrentVariations(plan);
    for (int32_t row = 0; row < plan.Rows(); ++row) {
        for (int32_t col = 0; col < plan.Columns(); ++col) {
            if (plan[row][col] != GridIndexes::EMPTY) {
                continue;
            }
            const int32_t number = GetRandomIndex(numbers, SpawningCurve);
            ReportIfNotAllowed(numbers, number);
            plan[row][col] = number;
        }
    }
    return plan;
}

GridIndexes BlockSpawning::FillWithSame(GridIndexes plan) const {
    std::vector<int32_t> numbers = GetCurrentVariations(plan);
    // One draw for the whole board, where FillRandom draws for each empty cell.
    const int32_t number = GetRandomIndex(numbers, SpawningCurve);
    ReportIfNotAllowed(numbers, number);
    for (int32_t row = 0; row < plan.Rows(); ++row) {
        for (int32_t col = 0; col < plan.Columns(); ++col) {
            if (plan[row][col] == GridIndexes::EMPTY) {
                plan[row][col] = number;
            }
        }
    }
    return plan;
}

bool BlockSpawning::CanCheckForSolvable(int32_t lastConnectedMove) const {
    const int32_t level = LevelNumberOfResponse();
    if (level <= 1) {
        return true;
    }
    if (GameStateInfo == nullptr) {
        return true;
    }
    const int32_t current = GameStateInfo->CurrentNumber;
    if (current > Constants::NewNumberCheck && lastConnectedMove < Constants::LastMoveCheckForGrace &&
        !GraceMoves::IsActive()) {
        const int32_t toTarget = GameStateInfo->TargetNumber - current;
        // Gives false only close to the target: with 2 numbers to go, level 2 still gets the merge
        // test but level 3 does not; with 1 to go neither does, and with 3 both do.
        return (toTarget > 1 && level == 2) || toTarget > 2;
    }
    return true;
}

void BlockSpawning::SetClusterLength(int32_t minInclusive, int32_t maxExclusive) {
    // The range is half open: 2 and 5 allow lengths 2, 3 and 4. A refused pair leaves the old one
    // in force, so a cluster length stays at least 1.
    if (minInclusive < 1 || maxExclusive <= minInclusive) {
        engine::Log::Error("[ERR][BlockSpawning] Cluster lengths [" + std::to_string(minInclusive) + ", " +
                           std::to_string(maxExclusive) + ") hold no length of at least 1; keeping [" +
                           std::to_string(_minClusterLength) + ", " + std::to_string(_maxClusterLength) +
                           ")");
        return;
    }
    _minClusterLength = minInclusive;
    _maxClusterLength = maxExclusive;
}

const BlockStyleInfo& BlockSpawning::StyleFor(int32_t colorIndex) const {
    // Static because a reference is returned, which has to stay valid after the call.
    static const BlockStyleInfo PLAIN;
    if (BlockColorConfig == nullptr || colorIndex < 0) {
        return PLAIN;
    }
    return BlockColorConfig->GetStyleForIndex(colorIndex);
}

// Only warns, and the level goes on. What a missing part costs is settled where it is used: no
// CurrentSession means seed 0, and no AllowDiagonalMerge means start clusters look at straight
// neighbours only.
void BlockSpawning::WarnAboutUnwiredFields() const {
    MissingReferences missing;
    const auto note = [&missing](bool wired, const char* name) { missing.Note(wired, name); };
    note(Block != nullptr, "Block");
    note(GridSystem != nullptr, "GridSystem");
    note(BlockColorConfig != nullptr, "BlockColorConfig");
    note(GameStateInfo != nullptr, "GameStateInfo");
    note(AllowDiagonalMerge != nullptr, "AllowDiagonalMerge");
    note(CurrentSession != nullptr, "CurrentSession");
    note(RefillRandom != nullptr, "RefillRandom");
    if (missing.Any()) {
        engine::Log::Warning("[WARN][BlockSpawning] Not wired: " + missing.Names());
    }
}

} // namespace tenfold
