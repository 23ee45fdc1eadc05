// A player who does not wait: the next chain, a swap or a hammer inside the window where the survivor of
// the last chain is still being upgraded (input is open again by then). The board must stay sound and the
// upgrade must land on the block where it is now, or be dropped when something took the block.
#include "support/LevelHarness.h"

#include "game/board/Block.h"
#include "game/gameplay/GameLoop.h"

#include <gtest/gtest.h>

#include <vector>

namespace tenfold::harness {
namespace {

// Level 1. Chain A: the three 1s of row 2, ending on (2,3) with 16 stacks (index 2, 6 stacks after the
// upgrade). Under the survivor, the 0s of row 1 make chain B; (2,4) and (3,4) are 1s beside the survivor.
const BoardTable BOARD = {
    {3, 4, 3, 4, 1},
    {4, 1, 1, 1, 1},
    {3, 4, 0, 0, 0},
    {4, 3, 4, 3, 4},
};
const std::vector<GridIndex> CHAIN_A = {{2, 1}, {2, 2}, {2, 3}};
constexpr GridIndex SURVIVOR{2, 3};
const std::vector<GridIndex> CHAIN_B = {{1, 2}, {1, 3}, {1, 4}};

BoardTable Stacks() {
    BoardTable stacks(4, std::vector<int>(5, 1));
    stacks[1][1] = 6;
    stacks[1][2] = 5;
    stacks[1][3] = 5;
    return stacks;
}

class FastPlayFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_level.StartLevelPastTheCard());
        _level.SetBoard(BOARD, Stacks());
        _survivor = _level.At(SURVIVOR);
        _level.Drag(CHAIN_A);
        // Input opens while the survivor still carries its 16 stacks and its old number.
        ASSERT_TRUE(_level.RunUntilInputAllowed(3.0));
        ASSERT_TRUE(_survivor->IsUpgrading());
        ASSERT_EQ(_survivor->ColorIndex(), 1);
    }

    bool RunUntilSettled() {
        return _level.RunUntil([this] { return _level.Loop().IsSettled() && _level.Loop().AllowInput(); },
                               8.0);
    }

    LevelHarness _level{1, 5};
    Block* _survivor = nullptr;
};

TEST_F(FastPlayFlowTest, NextChainUnderTheSurvivorLetsItFallAndItIsUpgradedWhereItLands) {
    _level.Drag(CHAIN_B);
    // Chain B's gravity moves the survivor down a row while its upgrade still runs.
    ASSERT_TRUE(_level.RunUntil([this] { return _survivor->GetGridIndex() != SURVIVOR; }, 3.0));
    EXPECT_TRUE(_survivor->IsUpgrading());
    const GridIndex landed = _survivor->GetGridIndex();
    EXPECT_EQ(landed, (GridIndex{1, 3}));

    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(_level.At(landed), _survivor);
    EXPECT_NE(_level.At(SURVIVOR), _survivor);
    EXPECT_EQ(_survivor->ColorIndex(), 2);
    EXPECT_EQ(_survivor->StackCount(), 6);
    EXPECT_FALSE(_survivor->IsUpgrading());
    EXPECT_EQ(_level.EmptyCells(), 0);
    EXPECT_EQ(_level.CheckBoard(), "");
    EXPECT_EQ(_level.Listener.Count("Merge(4)"), 2);
}

TEST_F(FastPlayFlowTest, ChainThroughTheUpgradingBlockPassesOverIt) {
    Block* top = _level.At(3, 4);
    Block* right = _level.At(2, 4);
    // (3,4) -> (2,4) -> the survivor: the survivor cannot be taken, so the chain stays two blocks long.
    _level.Drag({{3, 4}, {2, 4}, SURVIVOR});
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(_level.Listener.Count("Merge(4)"), 1);
    EXPECT_EQ(_level.At(3, 4), top);
    EXPECT_EQ(_level.At(2, 4), right);
    EXPECT_EQ(_level.At(SURVIVOR), _survivor);
    EXPECT_EQ(_survivor->ColorIndex(), 2);
    EXPECT_EQ(_level.CheckBoard(), "");
}

TEST_F(FastPlayFlowTest, HammerUnderTheSurvivorLetsItFallAndItIsUpgradedWhereItLands) {
    _level.Loop().StartRoutine(_level.Loop().HammerUsed(_level.Touchables({{1, 3}})));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(_level.At(1, 3), _survivor);
    EXPECT_EQ(_survivor->ColorIndex(), 2);
    EXPECT_EQ(_survivor->StackCount(), 6);
    EXPECT_EQ(_level.CheckBoard(), "");
}

// A booster that takes the survivor itself claims it: the upgrade stops and pays nothing.
struct TakeCase {
    const char* Name;
    bool Swap; // else the hammer
};

void PrintTo(const TakeCase& c, std::ostream* out) {
    *out << c.Name;
}

class BoosterTakesTheSurvivorTest : public FastPlayFlowTest,
                                    public ::testing::WithParamInterface<TakeCase> {};

TEST_P(BoosterTakesTheSurvivorTest, UpgradeIsDroppedWithoutItsBonus) {
    GameLoop& loop = _level.Loop();
    if (GetParam().Swap) {
        loop.StartRoutine(loop.SwapUsed(_level.Touchables({SURVIVOR, {3, 3}})));
    } else {
        loop.StartRoutine(loop.HammerUsed(_level.Touchables({SURVIVOR})));
    }
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_FALSE(_survivor->IsUpgrading());
    if (GetParam().Swap) {
        EXPECT_EQ(_level.At(3, 3), _survivor);
        EXPECT_EQ(_survivor->ColorIndex(), 1);
        EXPECT_EQ(_survivor->StackCount(), 16);
    } else {
        // Hammered and reused by the refill: a new block of the band, not an upgraded one.
        EXPECT_LE(_survivor->StackCount(), 5);
    }
    EXPECT_EQ(_level.EmptyCells(), 0);
    EXPECT_EQ(_level.CheckBoard(), "");
}

INSTANTIATE_TEST_SUITE_P(Boosters, BoosterTakesTheSurvivorTest,
                         ::testing::Values(TakeCase{"Swap", true}, TakeCase{"Hammer", false}),
                         [](const ::testing::TestParamInfo<TakeCase>& param) { return param.param.Name; });

TEST_F(FastPlayFlowTest, LevelTornDownDuringTheUpgradeLeavesNothingBehind) {
    _level.Loop().StartRoutine(_level.Loop().Cleanup());
    _level.Step(60);
    EXPECT_EQ(_level.Grid().AllBlocks().size(), 0u);
}

} // namespace
} // namespace tenfold::harness
