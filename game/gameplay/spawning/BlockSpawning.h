#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/RandomGenerator.h"
#include "game/board/GridIndexes.h"
#include "game/gameplay/LevelSpawnResponse.h"

#include <cstdint>
#include <vector>

namespace engine {
struct ObjectTemplate;
}

namespace tenfold {

class Block;
class BlockColorConfig;
struct BlockStyleInfo;
class Bool;
class GameStateInfo;
class GridSystem;
class Int;

// Decides the numbers of new blocks and places them: the whole board at level start (a clustered
// layout from a seeded noise, repeated until a merge is possible), the cells a move emptied (a
// weighted choice from the band of numbers below the current maximum, retried until a merge is
// possible when the rules ask for it), and the fixed tutorial boards.
//
// The planning steps (BuildStartPlan, BuildRefillPlan and what they use) touch no block, so tools and
// benchmarks can run them on index boards alone.
class BlockSpawning {
public:
    // A refill that must leave a merge is drawn again at most this often before one number is used
    // for every new cell.
    static constexpr int32_t SOLVABLE_REFILL_TRIES = 15;
    // Safety bound of the start layout. Some seeds, and settings such as a minimum merge size larger
    // than the board, allow no layout with a merge; the level start must not hang on them, so the
    // last layout is used (and an error logged) once the search is known to repeat itself, or at the
    // latest after this many attempts.
    static constexpr int32_t MAX_START_LAYOUT_ATTEMPTS = 10000;

    const engine::ObjectTemplate* Block = nullptr;
    tenfold::GridSystem* GridSystem = nullptr;
    const tenfold::BlockColorConfig* BlockColorConfig = nullptr;
    tenfold::GameStateInfo* GameStateInfo = nullptr;
    // Neighbour rule of the start layout.
    Bool* AllowDiagonalMerge = nullptr;
    // Wired for the level's other users; the level number here comes from the level's set-up.
    Int* LevelNumber = nullptr;
    // Seed of the start layout: the start board depends only on it, the level's MinIndex and the
    // neighbour rule.
    Int* CurrentSession = nullptr;
    // The run's refill stream, shared by every spawner; the start layout draws from Noise instead.
    engine::RandomGenerator* RefillRandom = nullptr;
    // Weight of each number of the refill band, from the lowest (0) to the highest (1); non-negative.
    engine::AnimationCurve SpawningCurve;

    // Level start, after GridSystem::Init: lays out and creates the whole board (the tutorial's board
    // while the tutorial runs).
    void Init(const LevelSpawnResponse& levelSpawnResponse);
    // The part of Init that touches no board: keeps the level's set-up and restarts the layout counters.
    void BeginLevel(const LevelSpawnResponse& levelSpawnResponse);

    // The start layout: clustered plans until one holds a possible merge.
    GridIndexes BuildStartPlan();
    // Assigns every -1 cell of the plan with the clustered layout and returns it.
    GridIndexes GetClusteredGrid(GridIndexes plan);
    // One block per cell, row-major; -2 cells get a hidden (inactive) block.
    void SpawnBlocksInGrid(const GridIndexes& plan);
    // The same, from a fixed plan; in the tutorial's second step its extra-stack block gets the stacks
    // that make the demonstrated chain a whole upgrade.
    void SpawnFtueGrid(const GridIndexes& spawnGrid);
    // A saved board as it was: each cell's number and stack units (row-major), empty cells left empty.
    // Draws from the stack stream like any spawn, so the caller sets the stream back afterwards.
    void SpawnSavedGrid(const GridIndexes& plan, const std::vector<int32_t>& stacks);

    // After gravity: reuses `blocks` for the empty cells, row-major, until they run out. A refill is
    // retried until a merge is possible when `numberUpgraded` or CanCheckForSolvable says so.
    std::vector<tenfold::Block*> FillRandomGrid(std::vector<tenfold::Block*> blocks, bool numberUpgraded,
                                                int32_t lastConnectedMove);
    // The numbers FillRandomGrid would give the empty cells of `board`.
    GridIndexes BuildRefillPlan(const GridIndexes& board, bool numberUpgraded, int32_t lastConnectedMove);
    // The plan the next refill of `board` would make, drawn from a copy of RefillRandom: the answer of the
    // real refill if nothing else draws from the stream first, and no draw is spent.
    GridIndexes PreviewRefillPlan(const GridIndexes& board, bool numberUpgraded, int32_t lastConnectedMove);

    // Number indexes a refill may use, highest first: the highest on the board and up to
    // Constants::MaxVariety - 1 below it, never below the level minimum. Never empty.
    std::vector<int32_t> GetCurrentVariations() const;
    std::vector<int32_t> GetCurrentVariations(const GridIndexes& board) const;
    // Weighted choice: sorts `numbers` ascending and weights the i-th of c by curve(i / (c - 1)) * 100,
    // rounded to the nearest integer (ties to even), drawing from RefillRandom. All weights 0, or no
    // stream, gives the smallest number.
    int32_t GetRandomIndex(std::vector<int32_t>& numbers, const engine::AnimationCurve& curve) const;
    // Every -1 cell gets its own weighted choice.
    GridIndexes FillRandom(GridIndexes plan) const;
    // One weighted choice for every -1 cell.
    GridIndexes FillWithSame(GridIndexes plan) const;
    // Whether a refill after a move of `lastConnectedMove` stack units must leave a merge.
    bool CanCheckForSolvable(int32_t lastConnectedMove) const;

    // The layout's cluster length range, [minInclusive, maxExclusive); a range without a length of at
    // least 1 is logged and ignored.
    void SetClusterLength(int32_t minInclusive, int32_t maxExclusive);
    int32_t MinClusterLength() const { return _minClusterLength; }
    int32_t MaxClusterLength() const { return _maxClusterLength; }
    int32_t SpawnVariation() const { return _spawnVariation; }
    int32_t TypeIndex() const { return _typeIndex; }
    const LevelSpawnResponse& LevelResponse() const { return _levelSpawnResponse; }

private:
    int32_t LevelNumberOfResponse() const { return _levelSpawnResponse.LevelSpawnRequest.LevelNumber; }
    const BlockStyleInfo& StyleFor(int32_t colorIndex) const;
    tenfold::Block* CreateBlock(int32_t row, int32_t col, int32_t value);
    void WarnAboutUnwiredFields() const;

    // Position in the noise sequence and cluster counter of the layout; both carry over between the
    // attempts of one level start.
    int32_t _randomNumber = 0;
    int32_t _typeIndex = 0;
    int32_t _minClusterLength = 1;
    int32_t _maxClusterLength = 6;
    // How many numbers the start layout uses.
    int32_t _spawnVariation = 4;
    LevelSpawnResponse _levelSpawnResponse;
};

} // namespace tenfold
