/*
 * Tests the grid in two layers. The first fixture runs the group search, merge counts and number
 * band on hand-written index boards, with no scene behind the grid. The second fills a headless
 * world with real blocks and checks that the live board reads back as the same indexes, that
 * columns close their gaps, and that Reset empties the grid at once while the nodes go at the end
 * of the frame. Both fixtures wire the two shared variables before Init, and tests change a rule
 * by writing to those variables.
 */
#include "game/board/GridSystem.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/board/Block.h"
#include "game/board/BlockColorConfig.h"
#include "game/board/GridTestSupport.h"
#include "game/board/MergeAnimationConfig.h"
#include "game/config/BlockPalette.h"
#include "game/variables/Bool.h"
#include "game/variables/Int.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tenfold {
namespace {

using gridtest::Board;

// Searches take a GridIndexes argument here, so the grid itself stays empty and needs no parent
// node.
class GridSystemSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        _grid.AllowDiagonalMerge = &_diagonal;
        _grid.MinAllowedForMerge = &_minForMerge;
        _grid.Init(nullptr, 0);
    }

    // The grid keeps pointers to these two variables. Declared before it, they are destroyed after
    // it.
    Bool _diagonal{"AllowDiagonalMerge", false};
    Int _minForMerge{"MinAllowedForMerge", 3};
    GridSystem _grid;
};

// The filler rows 5 6 5 6 5 / 7 8 7 8 7 have no equal neighbours, not even diagonally, so only the
// numbers written into them form groups.
struct SearchCase {
    const char* Name;
    GridIndexes Indexes;
    int32_t MinForMerge;
    bool Diagonal;
    bool HasMatching;
    // A group counts once when it reaches the minimum and twice from minimum + 2 cells on, however
    // large it is. With a minimum of 3, groups of 3 or 4 cells give 1, and groups of 5, 6 or 20
    // give 2.
    int32_t Merges;
};

TEST_F(GridSystemSearchTest, GroupsAndMergeCounts) {
    // Three pairs and 14 single cells, so 17 groups in all. With a minimum of 1 each of them
    // counts once, a pair being only minimum + 1. If a minimum of 0 were taken literally, each
    // pair would be minimum + 2 and count twice, giving 20 instead of 17.
    const GridIndexes pairsOnly = Board({
        {0, 0, 5, 6, 5},
        {7, 8, 7, 1, 7},
        {5, 6, 5, 1, 5},
        {2, 2, 7, 8, 7},
    });
    const GridIndexes lOfThree = Board({
        {0, 0, 5, 6, 5},
        {0, 8, 7, 8, 7},
        {5, 6, 5, 6, 5},
        {7, 8, 7, 8, 7},
    });
    const GridIndexes squareOfFour = Board({
        {0, 0, 5, 6, 5},
        {0, 0, 7, 8, 7},
        {5, 6, 5, 6, 5},
        {7, 8, 7, 8, 7},
    });
    const GridIndexes rowOfFive = Board({
        {0, 0, 0, 0, 0},
        {7, 8, 7, 8, 7},
        {5, 6, 5, 6, 5},
        {7, 8, 7, 8, 7},
    });
    const GridIndexes groupOfSix = Board({
        {0, 0, 0, 0, 0},
        {0, 8, 7, 8, 7},
        {5, 6, 5, 6, 5},
        {7, 8, 7, 8, 7},
    });
    const GridIndexes twoGroupsOfThree = Board({
        {0, 0, 0, 6, 5},
        {7, 8, 7, 8, 7},
        {5, 6, 5, 6, 5},
        {1, 1, 1, 8, 7},
    });
    const GridIndexes diagonalLine = Board({
        {0, 6, 5, 6, 5},
        {7, 0, 7, 8, 7},
        {5, 6, 0, 6, 5},
        {7, 8, 7, 8, 7},
    });
    // Five empty cells in a row would pass as a group of five if -1 were treated like a number.
    // With a minimum of 1 the other 15 cells each form a group of one.
    const GridIndexes emptyTopRow = Board({
        {-1, -1, -1, -1, -1},
        {7, 8, 7, 8, 7},
        {5, 6, 5, 6, 5},
        {7, 8, 7, 8, 7},
    });
    // -2 is the value a block shows while it is being merged. Markers connect with each other like
    // any number, so this board holds two groups of three, but they do not connect with the zeros.
    const GridIndexes markersBesideZeros = Board({
        {-2, -2, -2, 6, 5},
        {0, 0, 0, 8, 7},
        {5, 6, 5, 6, 5},
        {7, 8, 7, 8, 7},
    });
    // If the marker joined or bridged its neighbours, the two pairs would become one group of at
    // least four.
    const GridIndexes markerBetweenPairs = Board({
        {0, 0, -2, 0, 0},
        {7, 8, 7, 8, 7},
        {5, 6, 5, 6, 5},
        {7, 8, 7, 8, 7},
    });
    const GridIndexes allSame(4, 5, 3);
    const GridIndexes allEmpty(4, 5);

    const SearchCase cases[] = {
        {"largest group one short of the minimum", pairsOnly, 3, false, false, 0},
        {"largest group one short, diagonals on", pairsOnly, 3, true, false, 0},
        {"group of exactly the minimum", lOfThree, 3, false, true, 1},
        {"group of minimum + 1", squareOfFour, 3, false, true, 1},
        {"group of minimum + 2 counts twice", rowOfFive, 3, false, true, 2},
        {"group of minimum + 3 still counts twice", groupOfSix, 3, false, true, 2},
        {"two separate groups of three", twoGroupsOfThree, 3, false, true, 2},
        {"diagonal contact without diagonals", diagonalLine, 3, false, false, 0},
        {"diagonal contact with diagonals", diagonalLine, 3, true, true, 1},
        {"whole board one number", allSame, 3, false, true, 2},
        {"empty board", allEmpty, 3, false, false, 0},
        {"empty board, minimum 1", allEmpty, 1, false, false, 0},
        {"empty cells never form a group", emptyTopRow, 3, false, false, 0},
        {"minimum 1: every occupied cell is a group of one", emptyTopRow, 1, false, true, 15},
        {"markers form a group of their own", markersBesideZeros, 3, false, true, 2},
        {"a marker does not join the numbers beside it", markerBetweenPairs, 3, false, false, 0},
        {"minimum 4: five cells count once", rowOfFive, 4, false, true, 1},
        {"minimum 4: six cells count twice", groupOfSix, 4, false, true, 2},
        {"minimum 1: pairs count once", pairsOnly, 1, false, true, 17},
        {"minimum 0 is read as 1", pairsOnly, 0, false, true, 17},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The grid reads both variables through its pointers, so writing the value is enough and
        // no new Init is needed between cases.
        _minForMerge.Value = c.MinForMerge;
        _diagonal.Value = c.Diagonal;
        EXPECT_EQ(_grid.GridHasMatchingElements(c.Indexes), c.HasMatching);
        EXPECT_EQ(_grid.CountMergesPossible(c.Indexes), c.Merges);
    }
}

TEST_F(GridSystemSearchTest, ScansDoNotLeaveMarksBehind) {
    const GridIndexes board = Board({
        {0, 0, 0, 6, 5},
        {7, 8, 7, 8, 7},
        {5, 6, 5, 6, 5},
        {1, 1, 1, 8, 7},
    });
    EXPECT_EQ(_grid.CountMergesPossible(board), 2);
    // If marks from the first count survived, every cell would look visited and this would return
    // 0.
    EXPECT_EQ(_grid.CountMergesPossible(board), 2);
    EXPECT_TRUE(_grid.GridHasMatchingElements(board));
    EXPECT_TRUE(_grid.GridHasMatchingElements(board));
}

TEST_F(GridSystemSearchTest, FindConnectedComponentsVisitsLeftRightBelowAbove) {
    // A plus sign of 4s around (1, 1) plus (1, 3) reached through (1, 2).
    const GridIndexes board = Board({
        {5, 6, 5, 6, 5},
        {7, 4, 7, 8, 7},
        {4, 4, 4, 4, 5},
        {7, 4, 7, 8, 7},
    });
    // FindConnectedComponents neither clears the marks itself nor expects old ones, so a direct
    // caller has to clear them before a new search.
    _grid.ClearVisitedArray();
    std::vector<GridIndex> group;
    _grid.FindConnectedComponents(1, 1, 4, group, board);
    // The search goes depth first: (1, 3) is reached from (1, 2) before the start cell's lower and
    // upper neighbours are tried. A breadth-first search would list (1, 3) last.
    const std::vector<GridIndex> expected{{1, 1}, {1, 0}, {1, 2}, {1, 3}, {0, 1}, {2, 1}};
    EXPECT_EQ(group, expected);

    // The marks stay until they are cleared: the same group is not found twice.
    std::vector<GridIndex> again;
    _grid.FindConnectedComponents(1, 2, 4, again, board);
    EXPECT_TRUE(again.empty());
    _grid.ClearVisitedArray();
    _grid.FindConnectedComponents(1, 2, 4, again, board);
    EXPECT_EQ(again.size(), 6u);

    // Another value, or a cell off the board, gives nothing.
    _grid.ClearVisitedArray();
    std::vector<GridIndex> none;
    // The start cell has to hold the value asked for: (1, 1) holds 4, not 7. The other two calls
    // start one step outside the board, the last one right beside (0, 4), which does hold a 7.
    _grid.FindConnectedComponents(1, 1, 7, none, board);
    _grid.FindConnectedComponents(-1, 0, 4, none, board);
    _grid.FindConnectedComponents(0, 5, 7, none, board);
    EXPECT_TRUE(none.empty());
}

// The same grid and board give both answers, so the flag cannot be cached at Init or at the first
// search.
TEST_F(GridSystemSearchTest, DiagonalsFollowTheSharedFlagAtEachSearch) {
    const GridIndexes board = Board({
        {0, 6, 5, 6, 5},
        {7, 0, 7, 8, 7},
        {5, 6, 0, 6, 5},
        {7, 8, 7, 8, 7},
    });
    _diagonal.Value = true;
    EXPECT_TRUE(_grid.GridHasMatchingElements(board));
    _diagonal.Value = false;
    EXPECT_FALSE(_grid.GridHasMatchingElements(board));
}

TEST_F(GridSystemSearchTest, UnwiredVariablesReadAsNoDiagonalsAndMinimumOne) {
    GridSystem unwired;
    unwired.Init(nullptr, 0);
    const GridIndexes board = Board({
        {0, 6, 5, 6, 5},
        {7, 0, 7, 8, 7},
        {5, 6, 0, 6, 5},
        {7, 8, 7, 8, 7},
    });
    // The total depends on both defaults. With a minimum of 1 and no diagonals, all 20 cells are
    // groups of one. If diagonals were on, the three zeros would form one group that counts twice,
    // giving 17 + 2 = 19.
    EXPECT_EQ(unwired.CountMergesPossible(board), 20);
}

TEST_F(GridSystemSearchTest, ABoardOfAnotherShapeIsRefused) {
    std::vector<std::string> errors;
    // The sink sees every log line, so it keeps only errors. It copies the text, since the
    // string_view need not outlive the call.
    const auto previous = engine::Log::SetSink([&errors](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    const GridIndexes small(2, 2, 0);
    EXPECT_FALSE(_grid.GridHasMatchingElements(small));
    EXPECT_EQ(_grid.CountMergesPossible(small), 0);
    // The sink holds a reference to the local errors vector, so the old one is put back before the
    // ASSERT, which leaves the test on failure.
    engine::Log::SetSink(previous);
    // One error for each of the two refused calls.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("2 x 2"), std::string::npos) << errors[0];
}

struct BandCase {
    const char* Name;
    GridIndexes Indexes;
    int32_t MinIndexInLevel;
    // The highest index on the board plus 1. Empty cells and markers do not count, and a board
    // without any number is treated as highest index 0, which gives 1.
    int32_t MaxNumber;
    // The start of the spawnable band plus 1. The band starts 4 below the highest index, but not
    // below 0 or the level minimum. Highest 6 gives 2 and so 3; with a level minimum of 4 the
    // start rises to 4, which gives 5.
    int32_t MinNumberAllowed;
};

TEST_F(GridSystemSearchTest, MaxNumberAndSpawnableBand) {
    GridIndexes highestSix(4, 5, 1);
    highestSix[2][3] = 6;
    GridIndexes highestFour(4, 5, 0);
    highestFour[0][0] = 4;
    GridIndexes highestFive(4, 5, 2);
    highestFive[3][4] = 5;
    // The negative cells check that neither -1 nor -2 drags the result below that of an all-zero
    // board.
    GridIndexes zerosAndMarkers(4, 5, 0);
    zerosAndMarkers[1][1] = -2;
    zerosAndMarkers[1][2] = -1;

    const BandCase cases[] = {
        {"highest 6, level minimum 0: indexes 2 to 6", highestSix, 0, 7, 3},
        {"highest 6, level minimum 4", highestSix, 4, 7, 5},
        {"highest 4: the band reaches 0", highestFour, 0, 5, 1},
        {"highest 5: the band starts at 1", highestFive, 0, 6, 2},
        {"empty board", GridIndexes(4, 5), 0, 1, 1},
        {"empty board, level minimum 2", GridIndexes(4, 5), 2, 1, 3},
        {"only zeros and markers", zerosAndMarkers, 0, 1, 1},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Init runs again for each case because it is what carries the level minimum into the
        // grid.
        _grid.Init(nullptr, c.MinIndexInLevel);
        EXPECT_EQ(GridSystem::GetMaxNumberInGrid(c.Indexes), c.MaxNumber);
        EXPECT_EQ(_grid.GetMinNumberAllowed(c.Indexes), c.MinNumberAllowed);
    }
}

// Queries on a grid before Init must behave like those on an empty board: no blocks, no merges,
// and a 4 by 5 result filled with -1.
TEST_F(GridSystemSearchTest, EmptyOrUninitialisedBoard) {
    GridSystem fresh;
    EXPECT_FALSE(fresh.IsInitialised());
    fresh.Reset(); // nothing to destroy before Init
    EXPECT_EQ(fresh.CountMergesPossible(), 0);
    EXPECT_EQ(fresh.GetMaxNumberInGrid(), 1);
    EXPECT_EQ(fresh.GetBlockIndexes(), GridIndexes(4, 5));
    EXPECT_TRUE(fresh.AllBlocks().empty());

    EXPECT_EQ(_grid.GetBlockAtIndex(0, 0), nullptr);
    EXPECT_EQ(_grid.GetBlockAtIndex(4, 0), nullptr) << "off the board reads as empty";
    EXPECT_EQ(_grid.CountMergesPossible(), 0);
}

// The board with real blocks: gravity, clean-up and the lowest blocks.
class GridSystemBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        _grid.AllowDiagonalMerge = &_diagonal;
        _grid.MinAllowedForMerge = &_minForMerge;
        _parent = &_world->CreateNode("Blocks");
        _grid.Init(_parent, 0);
    }

    // One block for every cell that is not -1.
    void Place(const GridIndexes& board) {
        for (int32_t row = 0; row < board.Rows(); ++row) {
            for (int32_t col = 0; col < board.Columns(); ++col) {
                if (board[row][col] == GridIndexes::EMPTY) {
                    continue;
                }
                // The node becomes a child of _parent, which lets the Reset test count the nodes
                // that still exist apart from the grid's own entries.
                engine::Node& node = engine::Instantiate(_template, *_parent);
                Block* block = node.GetComponent<Block>();
                block->Spawn({row, col}, board[row][col], _colors.GetStyleForIndex(board[row][col]));
                // Both steps are needed: Spawn gives the block its index and cell, and AddToGrid
                // makes the grid find it there.
                _grid.AddToGrid(row, col, block);
            }
        }
    }

    Bool _diagonal{"AllowDiagonalMerge", false};
    Int _minForMerge{"MinAllowedForMerge", 3};
    // Blocks built from the template point to this grid and to _config. Members are destroyed in
    // reverse order, so the world and its blocks go first, while both are still alive.
    GridSystem _grid;
    MergeAnimationConfig _config;
    BlockColorConfig _colors = MakeBlockColorConfig();
    engine::ObjectTemplate _template = gridtest::MakeTestBlockTemplate(&_config, &_grid);
    std::unique_ptr<engine::World> _world = std::make_unique<engine::World>();
    // Takes a reference to the world, so it has to be declared after _world.
    engine::HeadlessRunner _runner{*_world};
    engine::Node* _parent = nullptr;
};

TEST_F(GridSystemBoardTest, TheLiveBoardAsIndexes) {
    const GridIndexes board = Board({
        {-1, 0, 0, 6, -1},
        {7, 8, 0, 8, 7},
        {5, 6, 5, 6, 5},
        {7, 8, 7, 8, 7},
    });
    Place(board);
    EXPECT_EQ(_grid.GetBlockIndexes(), board);
    // 20 cells less the two empty top corners. The last block in row-major order is therefore (3,
    // 3), not (3, 4).
    EXPECT_EQ(_grid.AllBlocks().size(), 18u);
    EXPECT_EQ(_grid.AllBlocks().front(), _grid.GetBlockAtIndex(0, 0)) << "row-major";
    EXPECT_EQ(_grid.AllBlocks().back(), _grid.GetBlockAtIndex(3, 3));
    EXPECT_EQ(_grid.CountMergesPossible(), 1);
    // The highest index is 8, which gives 9. The band starts at 8 - 4 = 4, which gives 5.
    EXPECT_EQ(_grid.GetMaxNumberInGrid(), 9);
    EXPECT_EQ(_grid.GetMinNumberAllowed(), 5);

    // A block being merged reads as the marker and forms no group with its old number.
    _grid.GetBlockAtIndex(2, 2)->MarkAsMerging();
    EXPECT_EQ(_grid.GetBlockIndexes()[2][2], -2);
    // The three zeros were (2, 2), (3, 2) and (3, 1). Without the first, a pair is left, which is
    // below the minimum of 3.
    EXPECT_EQ(_grid.CountMergesPossible(), 0);
}

TEST_F(GridSystemBoardTest, AlignDropsEveryColumnTowardRowZero) {
    // Column by column (bottom first): 0 . 2 . | . . . 3 | 4 4 4 4 | . 1 . 1 | . . . .
    const GridIndexes board = Board({
        {-1, 3, 4, 1, -1},
        {2, -1, 4, -1, -1},
        {-1, -1, 4, 1, -1},
        {0, -1, 4, -1, -1},
    });
    Place(board);
    // Remembers the block pointers of each column from the bottom up before the move. Indexes
    // alone could not show whether the two 1s in column 3 or the four 4s in column 2 swapped
    // places.
    std::vector<std::vector<Block*>> columns(5);
    for (int32_t col = 0; col < 5; ++col) {
        for (int32_t row = 0; row < 4; ++row) {
            if (Block* block = _grid.GetBlockAtIndex(row, col)) {
                columns[static_cast<size_t>(col)].push_back(block);
            }
        }
    }

    _grid.Align();

    const GridIndexes expected = Board({
        {-1, -1, 4, -1, -1},
        {-1, -1, 4, -1, -1},
        {2, -1, 4, 1, -1},
        {0, 3, 4, 1, -1},
    });
    // Checked before any frame runs: the grid, each block's own index and its node name change
    // inside Align, and only the visible position takes time to follow.
    EXPECT_EQ(_grid.GetBlockIndexes(), expected);
    for (int32_t col = 0; col < 5; ++col) {
        const std::vector<Block*>& blocks = columns[static_cast<size_t>(col)];
        for (size_t i = 0; i < blocks.size(); ++i) {
            // With all gaps closed, the block that was i-th from the bottom has to end in row i.
            const auto row = static_cast<int32_t>(i);
            SCOPED_TRACE(testing::Message() << "column " << col << " block " << i);
            EXPECT_EQ(_grid.GetBlockAtIndex(row, col), blocks[i]) << "order within the column is kept";
            EXPECT_EQ(blocks[i]->GetGridIndex(), (GridIndex{row, col}));
            EXPECT_EQ(blocks[i]->GetNode().Name, GridCoordinates::BlockName(row, col));
        }
    }
    // The falls run over the fall duration; afterwards every block rests on its cell.
    _runner.RunFor(_config.FallDuration + 0.1);
    for (Block* block : _grid.AllBlocks()) {
        EXPECT_EQ(block->GetNode().LocalPosition, GridCoordinates::GetGridPosition(block->GetGridIndex()));
    }
}

TEST_F(GridSystemBoardTest, ResetDestroysEveryBlockAtTheEndOfTheFrame) {
    Place(GridIndexes(4, 5, 1));
    _grid.GetBlockAtIndex(1, 1)->GetNode().SetActive(false); // hidden blocks go too
    ASSERT_EQ(_parent->ChildCount(), 20u);

    _grid.Reset();

    // The grid forgets its blocks at once, so it can be filled again in the same frame while the
    // old nodes still wait for destruction.
    EXPECT_TRUE(_grid.AllBlocks().empty());
    EXPECT_EQ(_grid.GetBlockIndexes(), GridIndexes(4, 5));
    EXPECT_EQ(_parent->ChildCount(), 20u) << "destruction waits for the end of the frame";
    _runner.Step();
    EXPECT_EQ(_parent->ChildCount(), 0u);
    // A second Reset on the emptied grid must not touch the nodes that are already destroyed.
    _grid.Reset();
    _runner.Step();
}

TEST_F(GridSystemBoardTest, BlocksAtOrBelowTheLowestSpawnableNumber) {
    // Highest index 6: the band is 2 to 6, so 0, 1 and 2 are the lowest blocks.
    const GridIndexes board = Board({
        {6, 3, 2, 5, -1},
        {0, 4, 4, 1, 3},
        {3, 2, 5, 6, 4},
        {1, 5, 3, 4, 6},
    });
    Place(board);
    std::vector<GridIndex> cells;
    for (Block* block : _grid.GetAllBlockForColorIndex()) {
        cells.push_back(block->GetGridIndex());
    }
    // Row-major from the bottom left, holding 1, 2, 0, 1 and 2. The lowest index of the band
    // itself is included, and the empty cell (3, 4) is passed over.
    const std::vector<GridIndex> expected{{0, 0}, {1, 1}, {2, 0}, {2, 3}, {3, 2}};
    EXPECT_EQ(cells, expected);

    // A level minimum above the band's start raises it: 2 and 3 are the lowest blocks then.
    _grid.Reset();
    // No frame has run since Reset, so the 19 old nodes are still children of _parent. The result
    // must come from the grid's entries, not from the parent's children.
    _grid.Init(_parent, 3);
    Place(Board({
        {6, 3, 2, 5, 4},
        {4, 4, 4, 4, 4},
        {4, 4, 4, 4, 4},
        {4, 4, 4, 4, 4},
    }));
    // The band start is the larger of 6 - 4 = 2 and the level minimum 3. Without the minimum only
    // the 2 would be found.
    EXPECT_EQ(_grid.GetAllBlockForColorIndex().size(), 2u);
}

} // namespace
} // namespace tenfold
