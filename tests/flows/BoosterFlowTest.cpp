// The boosters' effects on the real board: which blocks they take, refill, grace moves, fail test.
#include "support/LevelHarness.h"

#include "engine/core/RoutineHost.h"
#include "game/board/Block.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/GraceMoves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenfold::harness {
namespace {

using Journal = std::vector<std::string>;

// Level 1, highest rank 8: the lowest spawnable index is 3. Nothing can merge; the three 0s of the top row
// are the lowest blocks, and once refilled from the band 3..7 their cells have only 1s and 2s around
// them, so the board still cannot merge.
const BoardTable NO_MERGE_BOARD = {
    {0, 1, 0, 1, 0},
    {1, 2, 1, 2, 1},
    {2, 1, 2, 1, 2},
    {1, 2, 7, 2, 1},
};
const std::vector<GridIndex> TOP_ZEROS = {{3, 0}, {3, 2}, {3, 4}};

class BoosterFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_level.StartLevelPastTheCard());
        _level.SetBoard(NO_MERGE_BOARD);
        _level.Listener.Clear();
        _before = _level.Snapshot();
    }

    // Runs a booster routine as its button would, to its end.
    bool Run(engine::Routine routine) {
        _level.Loop().StartRoutine(std::move(routine));
        EXPECT_FALSE(_level.Loop().AllowInput());
        return _level.RunUntil([this] { return !_level.Listener.MergeValues.empty(); }, 8.0);
    }

    LevelHarness _level{1, 17};
    CellBlocks _before;
};

struct PropellerCase {
    const char* Name;
    bool ExtraRocket;
    std::vector<GridIndex> Taken;
};

void PrintTo(const PropellerCase& c, std::ostream* out) {
    *out << c.Name;
}

class PropellerFlowTest : public BoosterFlowTest, public ::testing::WithParamInterface<PropellerCase> {};

TEST_P(PropellerFlowTest, TakesTheLowestBlocksAndRefillsTheirColumns) {
    _level.Assets().HasClaimedExtraRocket.SetValue(GetParam().ExtraRocket);
    const std::vector<Block*> taken = _level.BlocksAt(GetParam().Taken);
    GraceMoves::Set(2);

    ASSERT_TRUE(Run(_level.Loop().PropellerUsed()));

    EXPECT_EQ(_level.CheckRemovedAndRefilled(_before, taken), "");
    EXPECT_EQ(GraceMoves::Count(), 2);
    EXPECT_EQ(_level.Record().Score, 0);
    // The refilled board still cannot merge: the fail closes input until a revive.
    EXPECT_EQ(_level.Listener.Count("Fail"), 1);
    EXPECT_FALSE(_level.Loop().AllowInput());
}

INSTANTIATE_TEST_SUITE_P(
    Rockets, PropellerFlowTest,
    ::testing::Values(PropellerCase{"Three", false, TOP_ZEROS},
                      // The fourth is the first 1 in board order, at the bottom left.
                      PropellerCase{"FourWithExtraRocket", true, {{3, 0}, {3, 2}, {3, 4}, {0, 0}}}),
    [](const ::testing::TestParamInfo<PropellerCase>& param) { return std::string(param.param.Name); });

TEST_F(BoosterFlowTest, PropellerThatLeavesNoMergeReportsFailBeforeTheMergeCount) {
    ASSERT_TRUE(Run(_level.Loop().PropellerUsed()));
    EXPECT_EQ(_level.Listener.Journal, (Journal{"Fail", "Merge(0)"}));
}

TEST_F(BoosterFlowTest, PropellerOnABoardWithFewLowBlocksTakesOnlyThose) {
    // Highest rank 8 again, and only two blocks at or below index 3.
    _level.SetBoard({{4, 5, 4, 5, 4}, {5, 0, 5, 4, 5}, {4, 5, 4, 5, 4}, {5, 4, 7, 3, 5}});
    const CellBlocks before = _level.Snapshot();
    const std::vector<Block*> taken = _level.BlocksAt({{2, 1}, {0, 3}});

    ASSERT_TRUE(Run(_level.Loop().PropellerUsed()));
    EXPECT_EQ(_level.CheckRemovedAndRefilled(before, taken), "");
}

TEST_F(BoosterFlowTest, HammerRefillsGrantsFourGraceMovesAndNeverReportsFail) {
    const std::vector<Block*> struck = _level.BlocksAt(TOP_ZEROS);
    GraceMoves::Set(7);

    ASSERT_TRUE(Run(_level.Loop().HammerUsed(_level.Touchables(TOP_ZEROS))));

    EXPECT_EQ(_level.CheckRemovedAndRefilled(_before, struck), "");
    EXPECT_EQ(GraceMoves::Count(), 4);
    // Even with nothing left to merge, the next move decides.
    EXPECT_EQ(_level.Listener.Journal, Journal{"Merge(0)"});
    EXPECT_EQ(_level.Record().Score, 0);
}

TEST_F(BoosterFlowTest, SwapExchangesTwoBlocksGrantsFourGraceMovesAndNeverReportsFail) {
    Block* first = _level.At(0, 0);
    Block* second = _level.At(0, 1);

    ASSERT_TRUE(Run(_level.Loop().SwapUsed(_level.Touchables({{0, 0}, {0, 1}}))));

    EXPECT_EQ(_level.At(0, 0), second);
    EXPECT_EQ(_level.At(0, 1), first);
    EXPECT_EQ(first->GetGridIndex(), (GridIndex{0, 1}));
    EXPECT_EQ(_level.EmptyCells(), 0);
    EXPECT_EQ(GraceMoves::Count(), 4);
    EXPECT_EQ(_level.Listener.Journal, Journal{"Merge(0)"});
}

TEST_F(BoosterFlowTest, PiggyBankFillsTheFirstBlockUpToAnUpgradeWithoutRefillOrGraceMoves) {
    Block* filled = _level.At(1, 1);
    const int number = filled->ColorIndex();
    GraceMoves::Set(2);

    ASSERT_TRUE(Run(_level.Loop().PiggyBankMerge(_level.Touchables({{1, 1}}))));

    EXPECT_EQ(filled->ColorIndex(), number + 1);
    EXPECT_EQ(GraceMoves::Count(), 2);
    EXPECT_EQ(_level.Listener.Count("Fail"), 0);
    // No other cell was touched and nothing was refilled.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            Block* before = _before[static_cast<size_t>(row)][static_cast<size_t>(col)];
            if (before != filled) {
                EXPECT_EQ(_level.At(row, col), before) << row << "," << col;
            }
        }
    }
}

} // namespace
} // namespace tenfold::harness
