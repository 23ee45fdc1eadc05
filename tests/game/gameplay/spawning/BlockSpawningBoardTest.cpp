/*
 * Runs the block spawner against a real grid, real block nodes and a headless world, and checks
 * which blocks end up in which cells. A level starts by initialising the grid, then the level
 * constants, then the spawner, which fills the board. Tests next empty cells and refill them, or
 * reset the grid and start again. The tutorial step is global and decides the start board, so it
 * is set before the level starts and put back to 0 around each test.
 */
#include "game/gameplay/spawning/BlockSpawning.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/RandomGenerator.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/board/Block.h"
#include "game/board/BlockColorConfig.h"
#include "game/board/GridSystem.h"
#include "game/board/GridTestSupport.h"
#include "game/board/MergeAnimationConfig.h"
#include "game/config/BlockPalette.h"
#include "game/config/SpawningConfig.h"
#include "game/core/Constants.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/gameplay/spawning/SpawningTestSupport.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/variables/Bool.h"
#include "game/variables/Int.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace tenfold {
namespace {

LevelSpawnResponse Level(int32_t levelNumber, int32_t minIndex = 0) {
    LevelSpawnResponse response;
    response.LevelSpawnRequest.LevelNumber = levelNumber;
    response.MinIndex = minIndex;
    // Six above the lowest number: a minimum index of 2 gives a target of 8.
    response.TargetNumber = minIndex + 6;
    return response;
}

// The spawner creating and reusing real blocks under the board's parent.
class BlockSpawningBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set here as well as in TearDown, so the tests do not depend on what ran before them in
        // the same process.
        GameplayTutorial::SetIndex(0);
        _grid.AllowDiagonalMerge = &_diagonal;
        _grid.MinAllowedForMerge = &_minForMerge;
        _parent = &_world->CreateNode("Blocks");
        Wire(_spawning);
    }
    void TearDown() override { GameplayTutorial::SetIndex(0); }

    // Takes the spawner as a parameter so that a second one can share the same grid, session and
    // random source. It stores addresses of fixture members, so a wired spawner must not outlive
    // the fixture.
    void Wire(BlockSpawning& spawning) {
        spawning.Block = &_template;
        spawning.GridSystem = &_grid;
        spawning.BlockColorConfig = &_colors;
        spawning.GameStateInfo = &_state;
        spawning.AllowDiagonalMerge = &_diagonal;
        spawning.CurrentSession = &_session;
        spawning.RefillRandom = &_refills;
        MakeSpawningConfig().ApplyTo(spawning);
    }

    // The grid comes first because the spawner's Init puts blocks into it and they need its parent
    // node; the constants get the same minimum index as the grid.
    void StartLevel(const LevelSpawnResponse& level) {
        _grid.Init(_parent, level.MinIndex);
        Constants::LevelStart(level.MinIndex);
        _spawning.Init(level);
    }

    // Counts children that exist but are switched off. Hidden tutorial cells show up here, while a
    // cell without a block does not.
    int CountInactiveBlocks() const {
        int count = 0;
        for (size_t i = 0; i < _parent->ChildCount(); ++i) {
            count += _parent->Child(i).ActiveSelf() ? 0 : 1;
        }
        return count;
    }

    Bool _diagonal{"AllowDiagonalMerge", false};
    Int _minForMerge{"MinAllowedForMerge", 3};
    Int _session{"CurrentSession", 41};
    engine::RandomGenerator _refills{77};
    GameStateInfo _state;
    GridSystem _grid;
    MergeAnimationConfig _config;
    BlockColorConfig _colors = MakeBlockColorConfig();
    // Built from the addresses of the config and the grid, so both must be declared above it.
    engine::ObjectTemplate _template = gridtest::MakeTestBlockTemplate(&_config, &_grid);
    // Declared after the grid and the configs, so the world and its blocks are destroyed before
    // the things they point to.
    std::unique_ptr<engine::World> _world = std::make_unique<engine::World>();
    engine::HeadlessRunner _runner{*_world};
    engine::Node* _parent = nullptr;
    BlockSpawning _spawning;
};

TEST_F(BlockSpawningBoardTest, InitCreatesTheStartBoardOfTheSession) {
    StartLevel(Level(4, 2));

    // A second spawner with the same wiring plans the board without creating blocks. It plans
    // after the first has finished, so equal plans mean the start board does not hang on state
    // that the first run moved on.
    BlockSpawning planner;
    Wire(planner);
    planner.BeginLevel(Level(4, 2));
    const GridIndexes plan = planner.BuildStartPlan();
    EXPECT_EQ(_grid.GetBlockIndexes(), plan);
    EXPECT_EQ(_parent->ChildCount(), 20u);
    EXPECT_EQ(CountInactiveBlocks(), 0);
    EXPECT_GT(_grid.CountMergesPossible(), 0);
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t col = 0; col < 5; ++col) {
            const Block* block = _grid.GetBlockAtIndex(row, col);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(block->GetGridIndex(), (GridIndex{row, col}));
            EXPECT_EQ(block->GetNode().Name, GridCoordinates::BlockName(row, col));
            EXPECT_EQ(block->StyleInfo().BlockColor.r, _colors.GetStyleForIndex(plan[row][col]).BlockColor.r);
        }
    }

    // The next play of the same level, after clean-up, gets the same board.
    _grid.Reset();
    // Gives the cleared blocks a frame to leave the parent; if they stayed, the count below would
    // be 40 and not 20.
    _runner.Step();
    StartLevel(Level(4, 2));
    EXPECT_EQ(_grid.GetBlockIndexes(), plan);
    EXPECT_EQ(_parent->ChildCount(), 20u);
}

TEST_F(BlockSpawningBoardTest, TutorialStepOneHidesAllButTheChain) {
    GameplayTutorial::SetIndex(1);
    StartLevel(Level(1));
    EXPECT_EQ(_parent->ChildCount(), 20u) << "hidden cells hold blocks too";
    // The board has 20 cells and the chain shows 3, which leaves 17 hidden.
    EXPECT_EQ(CountInactiveBlocks(), 17);
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t col = 0; col < 5; ++col) {
            const Block* block = _grid.GetBlockAtIndex(row, col);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(block->GetGridIndex(), (GridIndex{row, col}));
            // The three middle cells of row 2, just enough for the minimum chain length of 3.
            const bool chain = row == 2 && col >= 1 && col <= 3;
            EXPECT_EQ(block->GetNode().ActiveSelf(), chain) << row << "," << col;
            if (chain) {
                EXPECT_EQ(block->ColorIndex(), 0);
                EXPECT_EQ(block->StackCount(), 1);
            }
        }
    }
}

TEST_F(BlockSpawningBoardTest, TutorialStepTwoStacksTheFourthBlockOfTheLowerRow) {
    GameplayTutorial::SetIndex(2);
    StartLevel(Level(1));
    // Two full rows of five are shown, so the other two rows make up the 10 hidden blocks.
    EXPECT_EQ(CountInactiveBlocks(), 10);
    const GridIndexes expected = GridIndexes::From(GameplayTutorial::GetGrid());
    for (int32_t row = 1; row <= 2; ++row) {
        for (int32_t col = 0; col < 5; ++col) {
            const Block* block = _grid.GetBlockAtIndex(row, col);
            ASSERT_NE(block, nullptr);
            EXPECT_TRUE(block->GetNode().ActiveSelf());
            EXPECT_EQ(block->ColorIndex(), expected[row][col]);
            // One tall stack lets a chain of six blocks reach ten: five single stacks and this one
            // of 5.
            EXPECT_EQ(block->StackCount(), row == 1 && col == 3 ? 5 : 1) << row << "," << col;
        }
    }
}

// The step merges only a chain of a whole upgrade's stacks: whatever the threshold, the demonstrated chain
// holds exactly it (six blocks of one stack and the extra stack), or, below six, more than it.
TEST_F(BlockSpawningBoardTest, TutorialStepTwoChainHoldsAWholeUpgradeWhateverTheThreshold) {
    GameplayTutorial::SetIndex(2);
    Int stackToMerge("StackToMerge", Constants::DEFAULT_STACK_TO_MERGE);
    Constants::Init(&stackToMerge);
    struct Case {
        int threshold;
        int chainStacks;
    };
    // Five blocks hold one stack each and the sixth takes the rest: a threshold of 12 leaves it 7,
    // and 6 leaves it 1. At 4 the rest would be negative, but a block keeps at least one stack, so
    // the chain holds 6.
    for (const Case c : {Case{10, 10}, Case{12, 12}, Case{7, 7}, Case{6, 6}, Case{4, 6}}) {
        SCOPED_TRACE(c.threshold);
        stackToMerge.SetValue(c.threshold);
        // Has to follow the new value and precede StartLevel, because the board is built for the
        // threshold in force at that moment.
        Constants::Refresh();
        _grid.Reset();
        _runner.Step();
        StartLevel(Level(1));
        int sum = 0;
        for (const GridIndex cell : GameplayTutorial::GetBlockIndexes()) {
            const Block* block = _grid.GetBlockAtIndex(cell.Row, cell.Column);
            ASSERT_NE(block, nullptr);
            sum += block->StackCount();
        }
        EXPECT_EQ(sum, c.chainStacks);
    }
}

TEST_F(BlockSpawningBoardTest, RefillReusesTheGivenBlocksRowMajor) {
    StartLevel(Level(3));
    // A move consumed four blocks; gravity has left these cells empty.
    const std::vector<GridIndex> emptied{{1, 4}, {2, 0}, {3, 2}, {3, 4}};
    std::vector<Block*> consumed;
    for (const GridIndex& cell : emptied) {
        consumed.push_back(_grid.GetBlockAtIndex(cell.Row, cell.Column));
        // Takes the block off the grid only; its node stays under the parent, so the pointer kept
        // in the list can be used again.
        _grid.AddToGrid(cell.Row, cell.Column, nullptr);
    }
    // Handed over in another order than the cells.
    std::swap(consumed[0], consumed[3]);
    // A copy, so the comparison still holds if the call changes the list it is given.
    const std::vector<Block*> given = consumed;
    // Read before the refill, as these are the numbers the new blocks may be drawn from.
    const std::vector<int32_t> band = _spawning.GetCurrentVariations();

    const std::vector<Block*> returned = _spawning.FillRandomGrid(consumed, false, 4);

    EXPECT_EQ(returned, given);
    for (size_t i = 0; i < emptied.size(); ++i) {
        const GridIndex cell = emptied[i];
        Block* block = _grid.GetBlockAtIndex(cell.Row, cell.Column);
        EXPECT_EQ(block, given[i]) << "the i-th block fills the i-th empty cell";
        EXPECT_EQ(block->GetGridIndex(), cell);
        EXPECT_NE(std::find(band.begin(), band.end(), block->ColorIndex()), band.end());
    }
    // The new blocks drop in from above and land on their cells.
    EXPECT_GT(given[0]->GetNode().LocalPosition.y, GridCoordinates::GetGridPosition(emptied[0]).y);
    // Half a second of frames is enough for the drop to finish, after which the position must
    // match the cell exactly.
    _runner.RunFor(0.5);
    EXPECT_EQ(given[0]->GetNode().LocalPosition, GridCoordinates::GetGridPosition(emptied[0]));
}

TEST_F(BlockSpawningBoardTest, CellsBeyondTheGivenBlocksStayEmpty) {
    StartLevel(Level(3));
    std::vector<Block*> consumed;
    for (const GridIndex& cell : std::vector<GridIndex>{{0, 1}, {2, 2}, {3, 3}}) {
        consumed.push_back(_grid.GetBlockAtIndex(cell.Row, cell.Column));
        _grid.AddToGrid(cell.Row, cell.Column, nullptr);
    }
    // Two blocks are left for three empty cells. Filling runs in row order, so (0, 1) and (2, 2)
    // are served and (3, 3) goes without.
    consumed.pop_back();
    _spawning.FillRandomGrid(consumed, true, 0);
    EXPECT_NE(_grid.GetBlockAtIndex(0, 1), nullptr);
    EXPECT_NE(_grid.GetBlockAtIndex(2, 2), nullptr);
    EXPECT_EQ(_grid.GetBlockAtIndex(3, 3), nullptr);
}

TEST_F(BlockSpawningBoardTest, BadPlansAndMissingWiringAreReported) {
    spawningtest::LogCapture log;
    _grid.Init(_parent, 0);
    // Four rows of five cells, all with number 1. Clearing one cell leaves 19 blocks to create and
    // causes a single error.
    GridIndexes plan(4, 5, 1);
    plan[2][3] = GridIndexes::EMPTY;
    _spawning.SpawnBlocksInGrid(plan);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(_grid.GetBlockAtIndex(2, 3), nullptr) << "an unassigned cell stays empty";
    EXPECT_EQ(_parent->ChildCount(), 19u);

    _grid.Reset();
    _runner.Step();
    // Starts the counts afresh, so the error from the bad plan is not added to those of the
    // missing template.
    log.Clear();
    _spawning.Block = nullptr;
    _spawning.Init(Level(3));
    // Without a template no block can be made, yet Init must return normally. The missing template
    // is reported once as a warning and the failed spawn once as an error, not once for each of
    // the 20 cells.
    EXPECT_EQ(_parent->ChildCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "the unwired template is named at level start";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

} // namespace
} // namespace tenfold
