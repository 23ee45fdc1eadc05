// How a level ends or goes on: the won level with its card and cascade, the board with no merge left, the
// revive, and the milestone screen after a new highest number.
#include "support/LevelHarness.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "game/board/Block.h"
#include "game/board/GridIndexes.h"
#include "game/board/GridSystem.h"
#include "game/board/ReviveOutlook.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/GraceMoves.h"
#include "game/ui/LevelInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tenfold::harness {
namespace {

using Journal = std::vector<std::string>;

// Level 1 (target rank 6): the three 4s of row 2 (rank 5) upgrade to rank 6 and win the level.
const BoardTable WIN_BOARD = {
    {0, 1, 0, 1, 0},
    {1, 4, 4, 4, 1},
    {0, 1, 0, 1, 0},
    {1, 0, 1, 0, 1},
};
const std::vector<GridIndex> WIN_CHAIN = {{2, 1}, {2, 2}, {2, 3}};

BoardTable UpgradingStacks() {
    BoardTable stacks(4, std::vector<int>(5, 1));
    stacks[1][1] = 4;
    stacks[1][2] = 4;
    stacks[1][3] = 2;
    return stacks;
}

TEST(LevelOutcomeFlow, LevelStartsWithTheGoalCard) {
    LevelHarness level(1, 3);
    ASSERT_TRUE(level.StartLevel());

    const LevelInfo* card = LevelInfo::Instance();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->GetNode().ActiveSelf());
    EXPECT_EQ(card->TitleText->Text, "GOAL");
    EXPECT_EQ(card->DescText->Text, "Merge to 6!");
    EXPECT_FALSE(card->HasPendingCallback());
    // Dismissing it, once it has faded in, only hides it.
    level.Runner().RunFor(LevelInfo::FADE_DURATION);
    ASSERT_TRUE(level.PressContinue());
    EXPECT_FALSE(card->GetNode().ActiveSelf());
    EXPECT_TRUE(level.Listener.Journal.empty());
}

TEST(LevelOutcomeFlow, WinningChainShowsTheCardThenCascadesAndStoresTheNextLevel) {
    LevelHarness level(1, 5);
    ASSERT_TRUE(level.StartLevelPastTheCard());
    level.SetBoard(WIN_BOARD, UpgradingStacks());
    level.Listener.Clear();

    level.Drag(WIN_CHAIN);
    // Won as soon as the chain is released: input stays closed from here on.
    EXPECT_TRUE(level.Loop().IsLevelCompleted());
    EXPECT_FALSE(level.Loop().AllowInput());

    LevelInfo* card = LevelInfo::Instance();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(level.RunUntil([card] { return card->HasPendingCallback(); }, 6.0));
    EXPECT_EQ(card->TitleText->Text, "CONGRATULATIONS!");
    EXPECT_EQ(card->DescText->Text, "You've merged to 6!");
    EXPECT_EQ(level.At(2, 3)->ColorIndex(), 5);
    EXPECT_EQ(level.Tracker.UpdateCalls, 2);
    EXPECT_EQ(level.Listener.Journal, Journal{"Merge(4)"});
    EXPECT_EQ(level.Record().Score, 30);

    // The card fades in: a press during the fade is lost.
    ASSERT_TRUE(level.PressContinue());
    EXPECT_TRUE(card->HasPendingCallback());
    EXPECT_FALSE(card->ContinueButton->Interactable);

    // A chain released now does nothing, by the pointer or handed over directly.
    const BoardTable board = level.Numbers();
    level.Drag({{0, 0}, {0, 1}, {0, 2}});
    level.Loop().MergeBlocks(level.Touchables({{0, 0}, {1, 0}, {2, 0}}));
    level.Step(60);
    EXPECT_EQ(level.Numbers(), board);
    EXPECT_EQ(level.Record().Score, 30);
    EXPECT_EQ(level.Listener.Journal, Journal{"Merge(4)"});

    // Once faded in, the press continues to the cascade.
    EXPECT_TRUE(card->ContinueButton->Interactable);
    ASSERT_TRUE(level.PressContinue());
    EXPECT_FALSE(card->HasPendingCallback());
    EXPECT_FALSE(card->GetNode().ActiveSelf());

    ASSERT_TRUE(level.RunUntil([&level] { return level.Listener.Count("Complete") > 0; }, 10.0));
    // 10 points for each of the 20 blocks left on the board, on top of the 30 of the chain.
    EXPECT_EQ(level.Record().Score, 30 + 20 * 10);
    EXPECT_EQ(level.Assets().GameLevel.Value, 2);
    EXPECT_EQ(level.Store().GetInt("GameLevel"), 2);
    level.Step(120);
    EXPECT_EQ(level.Listener.Journal, (Journal{"Merge(4)", "Complete"}));
}

TEST(LevelOutcomeFlow, ContinueNeedsPressAndReleaseOnTheButton) {
    LevelHarness level(1, 3);
    ASSERT_TRUE(level.StartLevelPastTheCard());
    int continued = 0;
    LevelInfo::Create([&continued] { ++continued; });
    level.Runner().RunFor(LevelInfo::FADE_DURATION);
    const LevelInfo* card = LevelInfo::Instance();
    const engine::Vec3 button = card->ContinueButton->GetNode().WorldPosition();

    // Slid off before the release: no press.
    level.World().QueuePointer({engine::PointerPhase::Down, {button.x, button.y}});
    level.Step();
    level.World().QueuePointer({engine::PointerPhase::Up, {button.x, button.y - 400.f}});
    level.Step();
    EXPECT_EQ(continued, 0);

    ASSERT_TRUE(level.PressContinue());
    ASSERT_TRUE(level.PressContinue());
    EXPECT_EQ(continued, 1);
}

TEST(LevelOutcomeFlow, WithoutItsTemplateTheCardIsSkippedAndItsCallbackRunsAtOnce) {
    LevelHarness level(1, 3);
    engine::Resources::Clear();
    int continued = 0;
    LevelInfo::Create([&continued] { ++continued; });
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(LevelInfo::Instance(), nullptr);
}

// Level 3 (lowest index 4, target rank 14), close to its target so that the refill is not kept solvable:
// after the chain of 4s at the top the refilled cells have only low neighbours, and nothing can merge.
const BoardTable DEAD_END_BOARD = {
    {4, 4, 4, 5, 6},
    {5, 6, 5, 6, 5},
    {6, 5, 6, 5, 6},
    {5, 6, 5, 6, 12},
};

TEST(LevelOutcomeFlow, BoardWithoutMergeReportsFailThenNoMergesLeft) {
    LevelHarness level(3, 9);
    ASSERT_TRUE(level.StartLevelPastTheCard());
    level.SetBoard(DEAD_END_BOARD);
    level.Record().CurrentNumber = 13;
    level.Listener.Clear();

    level.Drag({{3, 0}, {3, 1}, {3, 2}});
    ASSERT_TRUE(level.RunUntil([&level] { return level.Listener.Count("Fail") > 0; }, 5.0));

    // Fail comes from inside the move, after the refill, and the move ends in the same frame.
    EXPECT_EQ(level.Listener.Journal, (Journal{"Merge(4)", "Fail", "Merge(0)"}));
    EXPECT_EQ(level.EmptyCells(), 0);
    // The screens after a fail own the board: no chain may start under them until a revive.
    EXPECT_FALSE(level.Loop().AllowInput());
    level.Loop().Revive();
    ASSERT_TRUE(level.RunUntil([&level] { return !level.Loop().IsMoveInProgress(); }, 5.0));
    EXPECT_EQ(level.Loop().AllowInput(), level.Listener.Count("Fail") == 1);
}

// A revive takes the lowest blocks (lowest number first, board order among equals), at most six.
struct ReviveCase {
    const char* Name;
    BoardTable Board;
    std::vector<GridIndex> Removed;
};

void PrintTo(const ReviveCase& c, std::ostream* out) {
    *out << c.Name;
}

class ReviveFlowTest : public ::testing::TestWithParam<ReviveCase> {};

TEST_P(ReviveFlowTest, ClearsTheLowestBlocksAndGrantsSevenGraceMoves) {
    LevelHarness level(1, 21);
    ASSERT_TRUE(level.StartLevelPastTheCard());
    level.SetBoard(GetParam().Board);
    const CellBlocks before = level.Snapshot();
    const std::vector<Block*> removed = level.BlocksAt(GetParam().Removed);
    const GridIndexes board = level.Grid().GetBlockIndexes();
    const GridIndexes foreseen =
        ReviveOutlook::Settled(board, level.Grid().GetMinNumberAllowed(board) - 1, GameLoop::REVIVE_TARGETS);
    level.Listener.Clear();

    level.Loop().Revive();
    EXPECT_FALSE(level.Loop().AllowInput());
    ASSERT_TRUE(level.RunUntilInputAllowed(5.0));

    EXPECT_EQ(level.CheckRemovedAndRefilled(before, removed), "");
    // The outlook the offer is decided on foresaw every block that stayed, and only the refilled cells open.
    const GridIndexes after = level.Grid().GetBlockIndexes();
    for (int32_t row = 0; row < after.Rows(); ++row) {
        for (int32_t col = 0; col < after.Columns(); ++col) {
            if (foreseen[row][col] != GridIndexes::EMPTY) {
                EXPECT_EQ(after[row][col], foreseen[row][col]) << "at (" << row << ", " << col << ")";
            }
        }
    }
    EXPECT_EQ(foreseen.Count(GridIndexes::EMPTY), static_cast<int32_t>(removed.size()));
    EXPECT_EQ(GraceMoves::Count(), 7);
    // No fail test and no merge count: the revive screen's flow goes on.
    EXPECT_TRUE(level.Listener.Journal.empty());
    EXPECT_EQ(level.Record().Score, 0);
}

INSTANTIATE_TEST_SUITE_P(
    LowestBlocks, ReviveFlowTest,
    ::testing::Values(
        // Highest rank 8: indexes up to 3 are the lowest; only four of them.
        ReviveCase{"FourLowest",
                   {{4, 5, 6, 7, 4}, {5, 0, 5, 6, 5}, {6, 7, 1, 5, 6}, {7, 2, 4, 3, 7}},
                   {{2, 1}, {1, 2}, {0, 1}, {0, 3}}},
        // Nine of them: the two 0s, the two 1s and the two 2s, each pair in board order; no 3 is taken.
        ReviveCase{"SixOfNine",
                   {{0, 5, 1, 7, 2}, {3, 0, 5, 1, 5}, {6, 7, 2, 5, 6}, {7, 3, 4, 3, 7}},
                   {{2, 1}, {3, 0}, {2, 3}, {3, 2}, {1, 2}, {3, 4}}}),
    [](const ::testing::TestParamInfo<ReviveCase>& param) { return std::string(param.param.Name); });

// The offer is decided on what the revive will really leave, refill included: over many draws of the
// spawning stream the prediction and the revived board agree, and deciding spends no draw.
TEST(LevelOutcomeFlow, ReviveOfferForeseesWhetherTheRevivedBoardCanMerge) {
    const BoardTable deadBoard = {{4, 5, 6, 7, 4}, {5, 0, 5, 6, 5}, {6, 7, 1, 5, 6}, {7, 2, 4, 3, 7}};
    int offered = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        LevelHarness level(1, seed);
        ASSERT_TRUE(level.StartLevelPastTheCard());
        level.SetBoard(deadBoard);
        ASSERT_FALSE(level.Grid().GridHasMatchingElements(level.Grid().GetBlockIndexes()));
        const bool foreseen = level.Loop().ReviveLeavesMerge();
        EXPECT_EQ(level.Loop().ReviveLeavesMerge(), foreseen) << "asking again draws nothing";
        offered += foreseen ? 1 : 0;

        level.Loop().Revive();
        ASSERT_TRUE(level.RunUntil([&level] { return level.Loop().IsSettled(); }, 5.0));
        EXPECT_EQ(level.Grid().GridHasMatchingElements(level.Grid().GetBlockIndexes()), foreseen)
            << "seed " << seed;
    }
    // The four cleared cells are refilled solvable where the band allows: most draws can be saved.
    EXPECT_GT(offered, 0);
}

// Nothing on this board is low enough for a revive to take, and nothing can merge: without a fail the
// player would be left with no move at all.
TEST(LevelOutcomeFlow, ReviveThatLeavesNoMergeReportsAFail) {
    LevelHarness level(1, 21);
    ASSERT_TRUE(level.StartLevelPastTheCard());
    level.SetBoard({{10, 11, 12, 13, 10}, {11, 12, 13, 10, 11}, {12, 13, 10, 11, 12}, {13, 10, 11, 12, 13}});
    level.Listener.Clear();

    level.Loop().Revive();
    ASSERT_TRUE(level.RunUntil([&level] { return level.Listener.Count("Fail") > 0; }, 5.0));
    EXPECT_EQ(level.Listener.Journal, (Journal{"Fail", "Merge(0)"}));
}

// The board's lowest blocks in board order, lowest number first: what a propeller takes.
std::vector<Block*> LowestOnBoard(const LevelHarness& level, size_t count) {
    std::vector<Block*> blocks;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            if (Block* block = level.At(row, col);
                block != nullptr && block->ColorIndex() <= level.Grid().GetMinNumberAllowed() - 1) {
                blocks.push_back(block);
            }
        }
    }
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const Block* a, const Block* b) { return a->ColorIndex() < b->ColorIndex(); });
    blocks.resize(std::min(count, blocks.size()));
    return blocks;
}

// Level 3 (lowest index 4): the three 8s upgrade to rank 10, six above the lowest index, below the target.
const BoardTable NEW_NUMBER_BOARD = {
    {4, 5, 6, 7, 4},
    {5, 8, 8, 8, 5},
    {6, 7, 4, 5, 6},
    {7, 4, 5, 6, 7},
};

TEST(LevelOutcomeFlow, NewHighestNumberAsksForTheMilestoneScreenThenAFreePropellerFollows) {
    LevelHarness level(3, 13);
    ASSERT_TRUE(level.StartLevelPastTheCard());
    level.SetBoard(NEW_NUMBER_BOARD, UpgradingStacks());
    level.Listener.Clear();

    level.Drag(WIN_CHAIN);
    ASSERT_TRUE(level.RunUntil([&level] { return level.Listener.Count("NumberUpgraded") > 0; }, 6.0));
    EXPECT_EQ(level.Listener.Journal, (Journal{"Merge(4)", "NumberUpgraded"}));
    EXPECT_EQ(level.At(2, 3)->ColorIndex(), 9);
    EXPECT_EQ(level.Record().CurrentNumber, 10);
    EXPECT_FALSE(level.Loop().IsLevelCompleted());
    EXPECT_EQ(GraceMoves::Count(), 4);
    ASSERT_TRUE(level.Listener.PendingAction);

    // Nothing more happens until the player leaves the milestone screen.
    level.Step(60);
    EXPECT_EQ(level.Listener.Journal.size(), 2u);

    const CellBlocks before = level.Snapshot();
    const std::vector<Block*> lowest = LowestOnBoard(level, 3);
    std::exchange(level.Listener.PendingAction, {})();
    EXPECT_FALSE(level.Loop().AllowInput());
    ASSERT_TRUE(level.RunUntil([&level] { return level.Listener.Journal.size() > 2; }, 6.0));

    EXPECT_EQ(level.CheckRemovedAndRefilled(before, lowest), "");
    EXPECT_EQ(level.Listener.Journal.back(),
              "Merge(" + std::to_string(level.Grid().CountMergesPossible()) + ")");
    EXPECT_TRUE(level.Loop().AllowInput());
    // The propeller grants nothing of its own.
    EXPECT_EQ(GraceMoves::Count(), 4);
}

} // namespace
} // namespace tenfold::harness
