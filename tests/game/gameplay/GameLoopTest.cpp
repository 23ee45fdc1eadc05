// The rules of the game loop on the real configuration, with boards placed directly and moves handed to the
// loop as the input handler would (the pointer paths are in tests/flows).
#include "support/LevelHarness.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/board/Block.h"
#include "game/core/Constants.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/GraceMoves.h"
#include "game/gameplay/IncrementCount.h"
#include "game/gameplay/input/BlocksInputHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tenfold::harness {
namespace {

using Journal = std::vector<std::string>;

TEST(IncrementCountTest, BonusStacksFollowTheChainsTotal) {
    // The steps are uneven: 10 and 11 give one, 12 and 13 give two, then 14, 15 and 16 add one
    // apiece, and from 16 on the bonus stays at five. Both sides of each step are listed, so a
    // shifted bound shows up.
    const std::vector<std::pair<int, int>> table = {{0, 0},  {9, 0},  {10, 1}, {11, 1}, {12, 2}, {13, 2},
                                                    {14, 3}, {15, 4}, {16, 5}, {20, 5}, {99, 5}};
    for (const auto& [total, bonus] : table) {
        EXPECT_EQ(IncrementCount::Get(total), bonus) << "total " << total;
    }
}

// Ties the first step of the table above, between 9 and 10, to the constant, so that the two
// cannot drift apart.
TEST(IncrementCountTest, TheExtraStackThresholdComesFromTheConstants) {
    EXPECT_EQ(IncrementCount::Get(Constants::MinStackCountForExtraCoin), 1);
    EXPECT_EQ(IncrementCount::Get(Constants::MinStackCountForExtraCoin - 1), 0);
}

// MinIndex counts from 0 while the two numbers count from 1. In the cases below CurrentNumber is
// MinIndex + 3, which is the number two ranks above the lowest: index 8 is number 9, and the level
// starts at 11.
struct LevelStartCase {
    int Level;
    int TargetNumber;
    int MinIndex;
    int CurrentNumber;
};

void PrintTo(const LevelStartCase& c, std::ostream* out) {
    *out << "level " << c.Level;
}

class GameLoopStartTest : public ::testing::TestWithParam<LevelStartCase> {};

TEST_P(GameLoopStartTest, SetsTheLevelUpFromTheStoredLevelNumber) {
    const LevelStartCase& c = GetParam();
    LevelHarness level(c.Level, 4);
    // Left over on purpose, so that the count of 0 below proves the start cleared it.
    GraceMoves::Set(5);
    ASSERT_TRUE(level.StartLevelPastTheCard());

    EXPECT_EQ(level.Loop().LevelResponse().LevelSpawnRequest.LevelNumber, c.Level);
    EXPECT_EQ(level.Record().TargetNumber, c.TargetNumber);
    EXPECT_EQ(level.Loop().LevelResponse().MinIndex, c.MinIndex);
    EXPECT_EQ(level.Record().CurrentNumber, c.CurrentNumber);
    EXPECT_EQ(Constants::MinIndexForLevel(), c.MinIndex);
    EXPECT_EQ(GraceMoves::Count(), 0);
    // The same 2 is expected at each level, even with a lowest index of 54, so before the first
    // move this value does not follow the numbers on the board.
    EXPECT_EQ(level.Loop().CurrentMaxNumber(), 2);
    EXPECT_EQ(BlocksInputHandler::GameLoop(), &level.Loop());
    EXPECT_EQ(level.EmptyCells(), 0);
    // A fresh board must offer a first move, or the level would begin stuck.
    EXPECT_TRUE(level.Grid().GridHasMatchingElements(level.Grid().GetBlockIndexes()));
}

// Levels 16 and 40 expect the same numbers: by then the target has stopped at 64 and the lowest
// index at 54.
INSTANTIATE_TEST_SUITE_P(Levels, GameLoopStartTest,
                         ::testing::Values(LevelStartCase{1, 6, 0, 3}, LevelStartCase{4, 18, 8, 11},
                                           LevelStartCase{16, 64, 54, 57}, LevelStartCase{40, 64, 54, 57}),
                         [](const ::testing::TestParamInfo<LevelStartCase>& param) {
                             // Test names may hold only letters, digits and underscores, hence no
                             // space before the number.
                             return "Level" + std::to_string(param.param.Level);
                         });

TEST(GameLoopStart, InputStaysClosedUntilTheBoardSweepHasEnded) {
    LevelHarness level(1, 4);
    // Through StartLevel by hand: one frame for Start, then the sweep.
    level.Record().Init();
    engine::Node& node =
        engine::Instantiate(*engine::Resources::Load(GameAssets::GAME_LOOP_TEMPLATE), level.World().Root());
    auto* loop = node.GetComponent<GameLoop>();
    // Set before the first step, so the listener is in place when Start runs.
    loop->Listener = &level.Listener;
    level.Step();
    EXPECT_FALSE(loop->AllowInput());
    const double started = level.Time();
    ASSERT_TRUE(level.RunUntil([loop] { return loop->AllowInput(); }, 3.0));
    // 0.2 s, one 0.08 s gap per row, then 0.2 + 0.3 s.
    EXPECT_NEAR(level.Time() - started, 0.2 + 4 * 0.08 + 0.2 + 0.3, 4 * engine::HeadlessRunner::FRAME_DT);
}

TEST(GameLoopStart, UnwiredLoopNamesWhatIsMissingAndStartsNothing) {
    LevelHarness level(1, 4);
    std::vector<std::string> errors;
    // The sink writes into the local vector through a reference, so the previous one is put back
    // before the first ASSERT, which could leave the test early.
    engine::Log::Sink previous =
        engine::Log::SetSink([&errors](engine::LogLevel logLevel, std::string_view line) {
            if (logLevel == engine::LogLevel::Error) {
                errors.emplace_back(line);
            }
        });
    engine::Node& node = level.World().CreateNode("BareLoop");
    auto& loop = node.AddComponent<GameLoop>();
    // The grid is the one thing wired, so the error below must name the other fields and leave
    // Grid out.
    loop.Grid = &level.Grid();
    level.Step(5);
    engine::Log::SetSink(std::move(previous));

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("GameStateInfo"), std::string::npos);
    EXPECT_NE(errors[0].find("GameplayProduction"), std::string::npos);
    EXPECT_EQ(errors[0].find("Grid,"), std::string::npos);
    EXPECT_FALSE(level.Grid().IsInitialised());
    EXPECT_EQ(BlocksInputHandler::GameLoop(), nullptr);
    // Moves and boosters handed to it do nothing.
    loop.MergeBlocks({});
    loop.StartRoutine(loop.PropellerUsed());
    level.Step(30);
    // It never set a level up, so it never opens input either.
    EXPECT_FALSE(loop.AllowInput());
    EXPECT_FALSE(level.Grid().IsInitialised());
}

// Level 3 (lowest index 4, target rank 14); the chain is the three 8s of row 2, ending on the right.
const BoardTable LEVEL3_BOARD = {
    {4, 5, 6, 7, 4},
    {5, 8, 8, 8, 5},
    {6, 7, 4, 5, 6},
    {7, 4, 5, 6, 7},
};
// Rows count up from the bottom while the table lists the top row first, so row 2 of four is
// LEVEL3_BOARD[1].
const std::vector<GridIndex> ROW2_CHAIN = {{2, 1}, {2, 2}, {2, 3}};

// Gives the three chain cells their stack counts and the rest of the board 1. The sum of the three
// decides the upgrade: (4, 4, 2) makes 10 and goes up one rank, (2, 3, 4) makes 9 and does not.
BoardTable Row2Stacks(int first, int second, int last) {
    BoardTable stacks(4, std::vector<int>(5, 1));
    stacks[1] = {1, first, second, last, 1};
    return stacks;
}

class GameLoopRulesTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a level that never started.
    void SetUp() override { ASSERT_TRUE(_level.StartLevelPastTheCard()); }

    // Hands the chain over and runs until the move has ended one way or the other.
    bool Resolve(const std::vector<GridIndex>& chain) {
        // Entries from an earlier move would satisfy the wait at once, so the journal is emptied
        // first. The merge writes one entry when it begins and the end of the move brings the
        // second.
        _level.Listener.Clear();
        _level.Loop().MergeBlocks(_level.Touchables(chain));
        return _level.RunUntil([this] { return _level.Listener.Journal.size() >= 2; }, 6.0);
    }

    LevelHarness _level{3, 8};
};

// When a merge counts as a new highest number: above every number on the board when the move began, and at
// least six ranks above the level's lowest index.
struct NewNumberCase {
    const char* Name;
    int ChainNumber;
    GridIndex ExtraCell;
    int ExtraNumber;
    bool Asks;
};

void PrintTo(const NewNumberCase& c, std::ostream* out) {
    *out << c.Name;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class NewNumberTest : public GameLoopRulesTest, public ::testing::WithParamInterface<NewNumberCase> {};

TEST_P(NewNumberTest, AsksForTheMilestoneScreenOnlyForANewHighEnoughNumber) {
    const NewNumberCase& c = GetParam();
    BoardTable board = LEVEL3_BOARD;
    board[1] = {5, c.ChainNumber, c.ChainNumber, c.ChainNumber, 5};
    // Turns a row counted from the bottom into a table row: cell (0, 0) is board[3][0], the lower
    // left corner, which lies outside the chain.
    board[static_cast<size_t>(3 - c.ExtraCell.Row)][static_cast<size_t>(c.ExtraCell.Column)] = c.ExtraNumber;
    // 4 + 4 + 2 = 10 earns one bonus, so the chain's number goes up by exactly one.
    _level.SetBoard(board, Row2Stacks(4, 4, 2));

    ASSERT_TRUE(Resolve(ROW2_CHAIN));

    EXPECT_EQ(_level.At(2, 3)->ColorIndex(), c.ChainNumber + 1);
    EXPECT_EQ(_level.Listener.Count("NumberUpgraded"), c.Asks ? 1 : 0);
    EXPECT_EQ(GraceMoves::Count(), c.Asks ? 4 : 0);
    // This is the highest number from when the move began. With a chain of 8s and nothing higher
    // it is 9, although the merged block at index 9 is already number 10.
    EXPECT_EQ(_level.Loop().CurrentMaxNumber(), std::max(c.ChainNumber, c.ExtraNumber) + 1);
}

// The lowest index is 4. A chain of 8s becomes number 10, six above it, and asks; a chain of 7s
// becomes number 9, five above, and does not. The last two cases reach 10 as well, but an equal or
// higher number was there before.
INSTANTIATE_TEST_SUITE_P(Numbers, NewNumberTest,
                         ::testing::Values(NewNumberCase{"SixAboveTheLowest", 8, {0, 0}, 7, true},
                                           NewNumberCase{"FiveAboveTheLowest", 7, {0, 0}, 6, false},
                                           NewNumberCase{"AlreadyOnTheBoard", 8, {0, 0}, 9, false},
                                           NewNumberCase{"HigherAlreadyOnTheBoard", 8, {0, 0}, 11, false}),
                         [](const ::testing::TestParamInfo<NewNumberCase>& param) {
                             return std::string(param.param.Name);
                         });

TEST_F(GameLoopRulesTest, ChainBelowTheThresholdKeepsItsNumberAndTheRecordsHighest) {
    // 2 + 3 + 4 = 9 is one short of the first bonus, so the stacks add up on the last cell and the
    // number stays.
    _level.SetBoard(LEVEL3_BOARD, Row2Stacks(2, 3, 4));
    GraceMoves::Set(3);

    ASSERT_TRUE(Resolve(ROW2_CHAIN));

    EXPECT_EQ(_level.At(2, 3)->ColorIndex(), 8);
    EXPECT_EQ(_level.At(2, 3)->StackCount(), 9);
    // The record stays at 7 although 8s lie on the board: a merge without an upgrade does not
    // raise it.
    EXPECT_EQ(_level.Record().CurrentNumber, 7);
    EXPECT_EQ(_level.Record().Score, 30);
    // The move used up one of the three grace moves.
    EXPECT_EQ(GraceMoves::Count(), 2);
    EXPECT_EQ(_level.Listener.Journal.front(), "Merge(4)");
}

TEST_F(GameLoopRulesTest, UpgradingChainRaisesTheRecordsHighestNumber) {
    _level.SetBoard(LEVEL3_BOARD, Row2Stacks(4, 4, 2));
    ASSERT_TRUE(Resolve(ROW2_CHAIN));
    // The merged block has index 9, and the record holds the number, which is one higher.
    EXPECT_EQ(_level.Record().CurrentNumber, 10);
}

TEST_F(GameLoopRulesTest, PassedMilestoneAddsItsPauseBeforeTheMoveEnds) {
    std::vector<int64_t> endFrames;
    // The run without a milestone comes first and serves as the baseline. The board is set afresh
    // for each run, since the move before has changed it.
    for (const bool passes : {false, true}) {
        _level.SetBoard(LEVEL3_BOARD, Row2Stacks(2, 3, 4));
        _level.Tracker.PassesMilestone = passes;
        const int64_t start = _level.Frame();
        ASSERT_TRUE(Resolve(ROW2_CHAIN));
        endFrames.push_back(_level.Frame() - start);
        // The move is reported before input opens again, so the next run has to wait for that.
        ASSERT_TRUE(_level.RunUntilInputAllowed());
    }
    // The same move is timed in frames both times, so what differs is the pause alone, give or
    // take one frame of rounding.
    EXPECT_NEAR(static_cast<double>(endFrames[1] - endFrames[0]),
                GameLoop::WAIT_AFTER_MILESTONE / engine::HeadlessRunner::FRAME_DT, 1.0);
}

TEST_F(GameLoopRulesTest, CleanupDuringAMoveStopsItAndEmptiesTheBoard) {
    _level.SetBoard(LEVEL3_BOARD, Row2Stacks(4, 4, 2));
    _level.Listener.Clear();
    _level.Loop().MergeBlocks(_level.Touchables(ROW2_CHAIN));
    // Five frames in, the merge has been reported but the move has not ended, so the clean-up
    // meets a routine that is still running.
    _level.Step(5);

    // The game state runs the clean-up from its own routine.
    engine::Component& state = _level.World().CreateNode("GameState").AddComponent<engine::Component>();
    state.StartRoutine(_level.Loop().Cleanup());
    _level.Step(120);

    // All 4 x 5 cells are empty, so neither the stopped move nor its refill put a block back.
    EXPECT_EQ(_level.EmptyCells(), 20);
    // The second entry, which would report the end of the move, must not appear after the
    // clean-up.
    EXPECT_EQ(_level.Listener.Journal, Journal{"Merge(4)"});
    EXPECT_FALSE(_level.Loop().IsLevelCompleted());
}

TEST_F(GameLoopRulesTest, DestroyedLoopNoLongerReceivesTouches) {
    _level.World().Destroy(_level.Loop().GetNode());
    _level.Step();
    // The handler holds a plain pointer to the loop, so it has to be cleared when the loop goes.
    EXPECT_EQ(BlocksInputHandler::GameLoop(), nullptr);
}

TEST_F(GameLoopRulesTest, DebugBoosterTakesThreeLowestWithoutGraceMovesOrReport) {
    _level.SetBoard(LEVEL3_BOARD);
    // Highest rank 9: the lowest spawnable index is 4, so the five 4s are the lowest; three are taken in
    // board order.
    const CellBlocks before = _level.Snapshot();
    // The pointers are fetched before the booster runs, while the blocks are still in their cells.
    // Board order starts at row 0, so the 4 at (3, 4) is left standing.
    const std::vector<Block*> taken = _level.BlocksAt({{0, 1}, {1, 2}, {3, 0}});
    // With a single grace move set, using one up would show as 0.
    GraceMoves::Set(1);
    _level.Listener.Clear();

    _level.Loop().DebugBoosterSpawn();
    // Input closes within the call itself, before any frame has run, so no touch can slip in
    // between.
    EXPECT_FALSE(_level.Loop().AllowInput());
    ASSERT_TRUE(_level.RunUntilInputAllowed(5.0));

    EXPECT_EQ(_level.CheckRemovedAndRefilled(before, taken), "");
    EXPECT_EQ(GraceMoves::Count(), 1);
    EXPECT_TRUE(_level.Listener.Journal.empty());
}

} // namespace
} // namespace tenfold::harness
