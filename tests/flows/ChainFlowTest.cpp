// A chain drawn with the pointer on the real level: merge presentation, gravity, refill, input, upgrade.
#include "support/LevelHarness.h"

#include "game/board/Block.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/GraceMoves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tenfold::harness {
namespace {

using Journal = std::vector<std::string>;

constexpr double FRAME = engine::HeadlessRunner::FRAME_DT;

// Frames a wait of this many seconds lasts when it starts in a frame (it ends in the first frame whose
// clock has reached its end).
int64_t FramesOf(double seconds) {
    return static_cast<int64_t>(std::ceil(seconds / FRAME - 1e-6));
}

// Level 1. The only group is the three 1s of row 2; the chain runs (2,1) -> (2,2) -> (2,3).
const BoardTable CHAIN_BOARD = {
    {3, 4, 3, 4, 3},
    {4, 1, 1, 1, 4},
    {3, 4, 3, 4, 3},
    {4, 3, 4, 3, 4},
};
const std::vector<GridIndex> CHAIN = {{2, 1}, {2, 2}, {2, 3}};
constexpr GridIndex FINAL_CELL{2, 3};

BoardTable StacksOfChain(int first, int second, int last) {
    BoardTable stacks(4, std::vector<int>(5, 1));
    stacks[1][1] = first;
    stacks[1][2] = second;
    stacks[1][3] = last;
    return stacks;
}

class ChainFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_level.StartLevelPastTheCard());
        _level.Listener.Clear();
    }

    LevelHarness _level{1, 11};
};

TEST_F(ChainFlowTest, ReleasedChainMergesThenRefillsThenOpensInputThenUpgrades) {
    _level.SetBoard(CHAIN_BOARD, StacksOfChain(4, 4, 2));
    Block* first = _level.At(2, 1);
    Block* second = _level.At(2, 2);
    Block* survivor = _level.At(FINAL_CELL);
    Block* aboveFirst = _level.At(3, 1);
    Block* aboveSecond = _level.At(3, 2);

    _level.Drag(CHAIN);
    const int64_t released = _level.Frame();
    // The release books 10 points per block at once and closes input.
    EXPECT_EQ(_level.Listener.Journal, Journal{"Merge(4)"});
    EXPECT_EQ(_level.Record().Score, 30);
    EXPECT_FALSE(_level.Loop().AllowInput());

    // The presentation flies both blocks in and empties their cells: 2 x MoveDuration after the release.
    ASSERT_TRUE(_level.RunUntil([&] { return _level.At(2, 1) == nullptr; }, 2.0));
    const int64_t flown = _level.Frame();
    const double flight = 2.0 * _level.Assets().MergeAnimationConfig.MoveDuration;
    EXPECT_NEAR(static_cast<double>(flown - released), flight / FRAME, 2.0);
    EXPECT_EQ(survivor->StackCount(), 10);
    EXPECT_EQ(_level.At(2, 2), nullptr);

    // 0.24 s later: gravity and refill in the same frame. The blocks above drop in, and the flown blocks
    // come back as the new blocks of the top cells.
    ASSERT_TRUE(_level.RunUntil([&] { return _level.EmptyCells() == 0; }, 2.0));
    const int64_t refilled = _level.Frame();
    EXPECT_EQ(refilled - flown, FramesOf(GameLoop::WAIT_AFTER_MERGE));
    EXPECT_EQ(_level.At(2, 1), aboveFirst);
    EXPECT_EQ(_level.At(2, 2), aboveSecond);
    const std::vector<Block*> top = {_level.At(3, 1), _level.At(3, 2)};
    EXPECT_EQ(top, (std::vector<Block*>{first, second}));
    EXPECT_FALSE(_level.Loop().AllowInput());
    EXPECT_EQ(survivor->ColorIndex(), 1);

    // Another 0.24 s: input opens while the survivor is still to be upgraded.
    ASSERT_TRUE(_level.RunUntilInputAllowed(2.0));
    const int64_t opened = _level.Frame();
    EXPECT_EQ(opened - refilled, FramesOf(GameLoop::WAIT_AFTER_REFILL));
    EXPECT_EQ(survivor->ColorIndex(), 1);
    EXPECT_EQ(_level.Listener.Journal, Journal{"Merge(4)"});

    // The upgrade waits 0.2 s, then takes the bubbles away one by one; the move then ends.
    ASSERT_TRUE(_level.RunUntil([&] { return survivor->ColorIndex() == 2; }, 5.0));
    EXPECT_GE(_level.Frame() - opened, FramesOf(GameLoop::WAIT_BEFORE_UPGRADE) - 1);
    EXPECT_EQ(survivor->StackCount(), 2);
    EXPECT_EQ(_level.At(FINAL_CELL), survivor);
    ASSERT_EQ(_level.Listener.MergeValues.size(), 2u);
    EXPECT_EQ(_level.Listener.Journal.back(),
              "Merge(" + std::to_string(_level.Grid().CountMergesPossible()) + ")");
}

// What the surviving block ends with, by the chain's total stacks.
struct StackCase {
    int First, Second, Last;
    int Number;
    int Stacks;
};

void PrintTo(const StackCase& c, std::ostream* out) {
    *out << "stacks " << c.First << "+" << c.Second << "+" << c.Last;
}

class StackGrowthTest : public ChainFlowTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackGrowthTest, SurvivorEndsWithTheTablesNumberAndStacks) {
    const StackCase& c = GetParam();
    _level.SetBoard(CHAIN_BOARD, StacksOfChain(c.First, c.Second, c.Last));
    Block* survivor = _level.At(FINAL_CELL);
    GraceMoves::Set(3);

    _level.Drag(CHAIN);
    ASSERT_TRUE(_level.RunUntil([&] { return _level.Listener.MergeValues.size() == 2; }, 6.0));

    EXPECT_EQ(_level.At(FINAL_CELL), survivor);
    EXPECT_EQ(survivor->ColorIndex(), c.Number);
    EXPECT_EQ(survivor->StackCount(), c.Stacks);
    EXPECT_EQ(_level.Record().Score, 30);
    EXPECT_EQ(_level.EmptyCells(), 0);
    EXPECT_EQ(GraceMoves::Count(), 2);
    EXPECT_EQ(_level.Listener.Count("NumberUpgraded"), 0);
    EXPECT_EQ(_level.Listener.Count("Fail"), 0);
}

INSTANTIATE_TEST_SUITE_P(ChainTotals, StackGrowthTest,
                         ::testing::Values(StackCase{2, 3, 4, 1, 9},  // below the threshold: no upgrade
                                           StackCase{4, 4, 2, 2, 2},  // exactly 10: one bonus stack
                                           StackCase{5, 4, 4, 2, 3},  // 13
                                           StackCase{8, 6, 6, 2, 6}), // 20: the table's top row
                         [](const ::testing::TestParamInfo<StackCase>& param) {
                             const StackCase& c = param.param;
                             return "Stacks" + std::to_string(c.First) + "_" + std::to_string(c.Second) +
                                    "_" + std::to_string(c.Last);
                         });

TEST_F(ChainFlowTest, ShortChainIsHandedBackWithoutAMove) {
    _level.SetBoard(CHAIN_BOARD);
    _level.Drag({{2, 1}, {2, 2}});
    _level.Step(30);

    EXPECT_TRUE(_level.Listener.Journal.empty());
    EXPECT_EQ(_level.Numbers(), CHAIN_BOARD);
    EXPECT_TRUE(_level.Loop().AllowInput());
}

} // namespace
} // namespace tenfold::harness
