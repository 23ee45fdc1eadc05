/*
 * Checks the number layouts BlockSpawning plans for start boards and refills, comparing them as
 * plain GridIndexes against a real GridSystem that has no world. The fixture wires one spawner to
 * variables it owns; a test steers the result by writing those variables and calling BeginLevel
 * again, because a level start is what makes a layout repeatable. Start boards are tested against
 * session, level and neighbour rule, refills against the band of numbers, the weighting and the
 * path from retries to the single-number fallback. Where a search has to fail, the merge minimum
 * is raised above the cell count and LogCapture counts the resulting lines.
 */
#include "game/gameplay/spawning/BlockSpawning.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/RandomGenerator.h"
#include "game/board/GridSystem.h"
#include "game/board/GridTestSupport.h"
#include "game/core/Constants.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/gameplay/GraceMoves.h"
#include "game/gameplay/spawning/SpawningTestSupport.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/variables/Bool.h"
#include "game/variables/Int.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace tenfold {
namespace {

using engine::AnimationCurve;
using engine::LogLevel;
using gridtest::Board;
using spawningtest::LogCapture;

// The defaults give a level whose numbers start at 0, so a test names only the values it varies.
LevelSpawnResponse Level(int32_t levelNumber, int32_t minIndex = 0, int32_t targetNumber = 10) {
    LevelSpawnResponse response;
    response.LevelSpawnRequest.LevelNumber = levelNumber;
    response.MinIndex = minIndex;
    response.TargetNumber = targetNumber;
    return response;
}

// Planning only: no world and no blocks.
class BlockSpawningPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tutorial step is static and outlives a test. Index 0 leaves the configured merge
        // length alone, while step one would cap it at three blocks.
        GameplayTutorial::SetIndex(0);
        _grid.AllowDiagonalMerge = &_diagonal;
        _grid.MinAllowedForMerge = &_minForMerge;
        _grid.Init(nullptr, 0);
        Wire(_spawning);
        _spawning.BeginLevel(Level(3));
    }

    // The spawner keeps pointers to the fixture's members, so a test can change a session or a
    // rule without wiring again. The members must therefore outlive each spawner wired here,
    // including the local one in the first test.
    void Wire(BlockSpawning& spawning) {
        spawning.GridSystem = &_grid;
        spawning.GameStateInfo = &_state;
        spawning.AllowDiagonalMerge = &_diagonal;
        spawning.CurrentSession = &_session;
        spawning.RefillRandom = &_refills;
        // The curve falls, so low numbers are favoured: read at its two ends it weighs the lowest
        // number of a band 100 and the highest 20.
        spawning.SpawningCurve = AnimationCurve({{0.f, 1.f}, {0.5f, 0.55f}, {1.f, 0.2f}});
    }

    // Cells the refill gave a number to, in a board where only these cells were empty.
    static std::vector<int32_t> FilledValues(const GridIndexes& board, const GridIndexes& plan) {
        std::vector<int32_t> values;
        for (int32_t row = 0; row < board.Rows(); ++row) {
            for (int32_t col = 0; col < board.Columns(); ++col) {
                if (board[row][col] == GridIndexes::EMPTY) {
                    values.push_back(plan[row][col]);
                } else {
                    // A failure here does not stop the scan, so the caller still receives one
                    // value for each empty cell. Markers other than EMPTY count as occupied and
                    // have to survive too.
                    EXPECT_EQ(plan[row][col], board[row][col])
                        << "occupied cell changed at " << row << "," << col;
                }
            }
        }
        return values;
    }

    Bool _diagonal{"AllowDiagonalMerge", false};
    Int _minForMerge{"MinAllowedForMerge", 3};
    Int _session{"CurrentSession", 0};
    // A fixed seed makes the draws the same in each run, which keeps the tests that count random
    // outcomes from failing now and then.
    engine::RandomGenerator _refills{1234};
    GameStateInfo _state;
    GridSystem _grid;
    // Declared last, so it is destroyed before the grid, the random stream and the variables it
    // points to.
    BlockSpawning _spawning;
};

// Two separately wired spawners must agree for the same session and level, which shows that the
// layout depends on no state left over in the instance.
TEST_F(BlockSpawningPlanTest, SameSessionAndLevelGiveTheSameStartBoard) {
    std::set<std::vector<int32_t>> distinct;
    for (int32_t session = 0; session < 60; ++session) {
        SCOPED_TRACE(session);
        // The factor spreads the sessions over both signs: 0 gives -100000, 12 gives -4972 and 13
        // gives 2947.
        _session.Value = session * 7919 - 100000;
        BlockSpawning other;
        Wire(other);
        // The refill stream plays no part in the layout.
        engine::RandomGenerator otherRefills(static_cast<uint64_t>(session) + 99);
        other.RefillRandom = &otherRefills;
        other.BeginLevel(Level(3, 2));
        _spawning.BeginLevel(Level(3, 2));
        const GridIndexes first = _spawning.BuildStartPlan();
        EXPECT_EQ(other.BuildStartPlan(), first);
        // The level is begun again because this spawner has already built a plan. The promise is
        // about a restarted level, not about two builds in a row.
        _spawning.BeginLevel(Level(3, 2));
        EXPECT_EQ(_spawning.BuildStartPlan(), first) << "a new level start lays the same board out again";

        // The board is flattened row by row into a vector, whose built-in ordering lets std::set
        // drop duplicates.
        std::vector<int32_t> cells;
        for (int32_t row = 0; row < first.Rows(); ++row) {
            cells.insert(cells.end(), first[row].begin(), first[row].end());
        }
        distinct.insert(cells);
    }
    // Some sessions may share a board, so more than half of the 60 being distinct is enough.
    EXPECT_GT(distinct.size(), 30u) << "other sessions give other boards";
}

// Two neighbour rules, three minimums and 150 sessions make 900 boards, so the limit at the end
// tolerates 9 of them without a merge.
TEST_F(BlockSpawningPlanTest, EveryStartBoardHasAMergeAndOnlyTheLevelsNumbers) {
    int withoutMerge = 0;
    int boards = 0;
    for (const bool diagonal : {false, true}) {
        for (const int32_t minIndex : {0, 2, 16}) {
            for (int32_t session = 0; session < 150; ++session) {
                SCOPED_TRACE(testing::Message()
                             << "diagonal " << diagonal << " min " << minIndex << " session " << session);
                // Created anew for each board, so that the error count below belongs to this
                // layout alone.
                LogCapture log;
                _diagonal.Value = diagonal;
                _session.Value = session;
                _spawning.BeginLevel(Level(3, minIndex));
                const GridIndexes plan = _spawning.BuildStartPlan();
                ++boards;
                if (!_grid.GridHasMatchingElements(plan)) {
                    // A seed whose layouts never hold a merge: the search gives up and says so.
                    ++withoutMerge;
                    EXPECT_EQ(log.Count(LogLevel::Error), 1);
                }
                for (int32_t row = 0; row < plan.Rows(); ++row) {
                    for (const int32_t value : plan[row]) {
                        // With a minimum of 16 the allowed numbers run from 16 to 16 +
                        // SpawnVariation - 1. This also rules out EMPTY cells, since -1 lies below
                        // each of the minimums tried.
                        ASSERT_GE(value, minIndex);
                        ASSERT_LE(value, minIndex + Constants::SpawnVariation - 1);
                    }
                }
            }
        }
    }
    // Multiplying instead of dividing keeps the comparison in whole numbers, with no rounding of
    // the share.
    EXPECT_LE(withoutMerge * 100, boards) << "at most one board in a hundred";
}

TEST_F(BlockSpawningPlanTest, ASeedWithoutAnySolvableLayoutEndsTheSearch) {
    // Session 95 on a level with minimum index 2 lays out boards without two equal neighbours only.
    LogCapture log;
    // The session was picked for its layouts, so a change in how layouts follow from the seed can
    // make it solvable. Another session without a merge would then have to take its place.
    _session.Value = 95;
    _spawning.BeginLevel(Level(3, 2));
    const GridIndexes plan = _spawning.BuildStartPlan();
    EXPECT_FALSE(_grid.GridHasMatchingElements(plan));
    EXPECT_EQ(plan.Count(GridIndexes::EMPTY), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Staying under the limit shows that the search ended by noticing the repetition and not by
    // using up its attempts.
    EXPECT_LT(_spawning.TypeIndex(), BlockSpawning::MAX_START_LAYOUT_ATTEMPTS)
        << "gave up once the layouts started repeating";
}

// One session may come out the same under both rules, so 40 are tried and a single difference is
// enough.
TEST_F(BlockSpawningPlanTest, TheNeighbourRuleChangesTheLayout) {
    int differing = 0;
    for (int32_t session = 0; session < 40; ++session) {
        _session.Value = session;
        _diagonal.Value = false;
        _spawning.BeginLevel(Level(3));
        const GridIndexes orthogonal = _spawning.GetClusteredGrid(GridIndexes());
        _diagonal.Value = true;
        // Starting the level again returns the spawner to the same point, which leaves the
        // neighbour rule as the only difference between the two layouts.
        _spawning.BeginLevel(Level(3));
        differing += _spawning.GetClusteredGrid(GridIndexes()) == orthogonal ? 0 : 1;
    }
    EXPECT_GT(differing, 0);
}

TEST_F(BlockSpawningPlanTest, ClusteredLayoutOnlyFillsUnassignedCells) {
    // A new GridIndexes is EMPTY throughout, so the two cells written next are the only ones the
    // layout must leave alone.
    GridIndexes plan;
    plan[0][0] = Constants::InvisibleBlockId;
    plan[3][4] = 9;
    const GridIndexes laidOut = _spawning.GetClusteredGrid(plan);
    EXPECT_EQ(laidOut[0][0], Constants::InvisibleBlockId);
    EXPECT_EQ(laidOut[3][4], 9);
    EXPECT_EQ(laidOut.Count(GridIndexes::EMPTY), 0);
}

TEST_F(BlockSpawningPlanTest, StartLayoutGivesUpWhenNoBoardCanHoldAMerge) {
    LogCapture log;
    // One more than the number of cells: no group can ever be that large, so each attempt fails.
    _minForMerge.Value = Constants::Rows * Constants::Columns + 1;
    const GridIndexes plan = _spawning.BuildStartPlan();
    EXPECT_EQ(plan.Count(GridIndexes::EMPTY), 0) << "the last layout is still a whole board";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// The band starts at the highest number on the board and goes down at most five numbers, stopping
// at the level minimum. Highest 6 gives 6 to 2, but with a level minimum of 4 it stops at 4, and
// highest 2 stops at 0.
TEST_F(BlockSpawningPlanTest, CurrentVariationsAreTheBandHighestFirst) {
    struct Case {
        const char* Name;
        int32_t Highest;
        int32_t MinIndexInLevel;
        std::vector<int32_t> Numbers;
    };
    const Case cases[] = {
        {"highest 6", 6, 0, {6, 5, 4, 3, 2}},
        {"highest 2", 2, 0, {2, 1, 0}},
        {"highest 6, level minimum 4", 6, 4, {6, 5, 4}},
        {"highest 0", 0, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The minimum that bounds the band comes from the grid, not from the spawner's level, so
        // the grid is initialised again for each case.
        _grid.Init(nullptr, c.MinIndexInLevel);
        // The other cells hold 0, so the one placed number is the highest. The EMPTY cell checks
        // that gaps do not disturb the search for it.
        GridIndexes board(4, 5, 0);
        board[1][2] = c.Highest;
        board[0][0] = GridIndexes::EMPTY;
        EXPECT_EQ(_spawning.GetCurrentVariations(board), c.Numbers);
    }
    // A board below the level minimum (here: empty) can only get the minimum.
    _grid.Init(nullptr, 2);
    EXPECT_EQ(_spawning.GetCurrentVariations(GridIndexes()), std::vector<int32_t>{2});
}

TEST_F(BlockSpawningPlanTest, RefillWithHighestTwoUsesOnlyZeroToTwo) {
    const GridIndexes board = Board({
        {-1, -1, -1, -1, -1},
        {0, 1, 0, -1, 2},
        {1, 2, 1, 2, 1},
        {-1, 0, 1, 0, -1},
    });
    // Eight cells are empty, so 300 refills give 2400 draws, plenty for each of the three numbers
    // to turn up.
    std::map<int32_t, int> seen;
    for (int i = 0; i < 300; ++i) {
        for (const int32_t value : FilledValues(board, _spawning.BuildRefillPlan(board, false, 0))) {
            ++seen[value];
        }
    }
    // The size has to be checked first: reading a missing key with the index operator below would
    // insert it and hide the gap.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    // The chosen curve favours the low end of the band.
    EXPECT_GT(seen[0], seen[2]);
}

// The highest number is 6, so the band is 2 to 6 and its lowest number is 2.
TEST_F(BlockSpawningPlanTest, ZeroCurveGivesTheLowestAllowedNumber) {
    // With each weight at zero there is nothing to draw by, and the choice has to fall back to the
    // low end of the band.
    _spawning.SpawningCurve = AnimationCurve::Constant(0.f);
    GridIndexes board = Board({
        {-1, 6, 5, 4, -1},
        {3, -1, 5, 4, 2},
        {3, 4, -1, 6, 2},
        {-1, 6, 5, -1, 3},
    });
    // The random fill, the single-number fill and the full refill with retries must all handle
    // zero weights in the same way.
    for (const GridIndexes& plan : {_spawning.FillRandom(board), _spawning.FillWithSame(board),
                                    _spawning.BuildRefillPlan(board, true, 0)}) {
        for (const int32_t value : FilledValues(board, plan)) {
            EXPECT_EQ(value, 2);
        }
    }
}

TEST_F(BlockSpawningPlanTest, WeightsRoundHalfToEven) {
    // Weights 0.5 -> 0 and 2.5 -> 2: the lower number can never come up (rounding half away from zero
    // would give it one chance in four).
    const AnimationCurve curve = AnimationCurve::Line(0.005f, 0.025f);
    // Given out of order on purpose. The curve is read from the lowest number upwards, so 3 gets
    // the weight at time 0 and 7 the one at time 1 only if the call sorts first.
    std::vector<int32_t> numbers{7, 3};
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(_spawning.GetRandomIndex(numbers, curve), 7);
    }
    EXPECT_EQ(numbers, (std::vector<int32_t>{3, 7})) << "sorted in place";

    // A lone number is returned whatever its weight, even zero.
    std::vector<int32_t> single{4};
    EXPECT_EQ(_spawning.GetRandomIndex(single, AnimationCurve::Constant(0.f)), 4);
    EXPECT_EQ(_spawning.GetRandomIndex(single, AnimationCurve::Constant(1.f)), 4);
}

TEST_F(BlockSpawningPlanTest, WeightsFollowTheCurve) {
    // Weights 25 and 75.
    const AnimationCurve curve = AnimationCurve::Line(0.25f, 0.75f);
    std::vector<int32_t> numbers{1, 0};
    int high = 0;
    constexpr int DRAWS = 4000;
    for (int i = 0; i < DRAWS; ++i) {
        high += _spawning.GetRandomIndex(numbers, curve) == 1 ? 1 : 0;
    }
    // Over 4000 draws the share has a standard deviation of about 0.007, so a margin of 0.04 is
    // nearly six of them.
    EXPECT_NEAR(static_cast<double>(high) / DRAWS, 0.75, 0.04);
}

TEST_F(BlockSpawningPlanTest, RefillKeepsMarkersAndOccupiedCells) {
    const GridIndexes board = Board({
        {-1, 6, 5, 4, -1},
        {3, -2, 5, 4, 2},
        {3, 4, -1, 6, 2},
        {-1, 6, 5, -1, 3},
    });
    const GridIndexes plan = _spawning.BuildRefillPlan(board, false, 0);
    // Called only for its check that the occupied cells, the -2 marker among them, are unchanged.
    FilledValues(board, plan);
    // Board lists the top row first while row 0 is the bottom one, so the -2 in the second written
    // line is found at row 2.
    EXPECT_EQ(plan[2][1], -2);
    EXPECT_EQ(plan.Count(GridIndexes::EMPTY), 0);
}

TEST_F(BlockSpawningPlanTest, RetriesAreBoundedThenOneNumberFillsEveryEmptyCell) {
    LogCapture log;
    // No group can reach this size, so each retry fails and every refill must end in the fallback.
    _minForMerge.Value = Constants::Rows * Constants::Columns + 1;
    _spawning.BeginLevel(Level(3));
    const GridIndexes board = Board({
        {-1, 6, 5, 4, -1},
        {3, -1, 5, 4, 2},
        {3, 4, -1, 6, 2},
        {-1, 6, 5, -1, 3},
    });
    for (int i = 0; i < 20; ++i) {
        // Passing true asks for a board with a merge, so the refill goes through its retries
        // instead of accepting the first draw.
        const std::vector<int32_t> values = FilledValues(board, _spawning.BuildRefillPlan(board, true, 0));
        ASSERT_EQ(values.size(), 6u);
        // The number may differ between refills, but within one refill all six empty cells share
        // it.
        EXPECT_EQ(std::set<int32_t>(values.begin(), values.end()).size(), 1u);
    }
    // The capture spans the loop, so one line per refill adds up to 20.
    EXPECT_EQ(log.Count(LogLevel::Info, "Spawning Same elements 3"), 20);
    // A refill without a merge is an accepted outcome and logs no error, unlike a start layout
    // that gives up.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BlockSpawningPlanTest, ARetriedRefillHasAMergeOrIsTheSameNumberFallback) {
    // Only an 8 in the second empty cell makes a group of three (with the 8s either side of it).
    const GridIndexes board = Board({
        {5, 6, 5, 6, 5},
        {7, 8, 7, 8, 7},
        {5, 6, 5, 6, 5},
        {-1, 8, -1, 8, 7},
    });
    int withMerge = 0;
    int unchecked = 0;
    constexpr int REFILLS = 200;
    for (int i = 0; i < REFILLS; ++i) {
        LogCapture log;
        const GridIndexes plan = _spawning.BuildRefillPlan(board, true, 0);
        if (_grid.GridHasMatchingElements(plan)) {
            ++withMerge;
            continue;
        }
        // The fallback writes one number to both empty cells. Had that number been 8, the plan
        // would hold a merge and would have been counted above.
        EXPECT_EQ(plan[0][0], plan[0][2]);
        EXPECT_EQ(log.Count(LogLevel::Info, "Spawning Same elements 3"), 1);
    }
    // The same board left to chance (level 3, near the target, a small move).
    _state.CurrentNumber = 7;
    _state.TargetNumber = 9;
    for (int i = 0; i < REFILLS; ++i) {
        unchecked += _grid.GridHasMatchingElements(_spawning.BuildRefillPlan(board, false, 0)) ? 1 : 0;
    }
    // 8 is the top of the band 4 to 8 and has the smallest weight, so a single draw seldom gives
    // it. Retries must more than double the number of boards with a merge.
    EXPECT_GT(withMerge, 2 * unchecked);
}

TEST_F(BlockSpawningPlanTest, LevelOneRefillsAreAlwaysRetried) {
    // With merges out of reach, a refill that is retried always ends in the fallback and logs its
    // line. The Info count therefore tells whether retries took place.
    _minForMerge.Value = Constants::Rows * Constants::Columns + 1;
    // Late in a level, close to the target, after a small move: left to chance from level 2 on.
    _state.CurrentNumber = 10;
    _state.TargetNumber = 11;
    const GridIndexes board = Board({
        {-1, 6, 5, 4, -1},
        {3, 7, 5, 4, 2},
        {3, 4, 8, 6, 2},
        {9, 6, 5, 7, 3},
    });
    for (const int32_t level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        LogCapture log;
        _spawning.BeginLevel(Level(level));
        _spawning.BuildRefillPlan(board, false, 0);
        EXPECT_EQ(log.Count(LogLevel::Info), level == 1 ? 1 : 0);
    }
}

TEST_F(BlockSpawningPlanTest, CanCheckForSolvable) {
    struct Case {
        const char* Name;
        int32_t Level;
        int32_t Current;
        int32_t Target;
        int32_t LastMove;
        bool Grace;
        bool Expected;
    };
    // The rows sit on both sides of each limit: a current number of 6 against 7, three from the
    // target against two on level 3, two against one on level 2, and a move of 8 against 7. The
    // grace row repeats a refused case with only the grace moves changed.
    const Case cases[] = {
        {"level 1 always", 1, 10, 11, 0, false, true},
        {"level 0 read as the first", 0, 10, 11, 0, false, true},
        {"early in the level", 3, 6, 8, 0, false, true},
        {"two from the target on level 3", 3, 7, 9, 0, false, false},
        {"three from the target on level 3", 3, 7, 10, 0, false, true},
        {"two from the target on level 2", 2, 7, 9, 0, false, true},
        {"one from the target on level 2", 2, 7, 8, 0, false, false},
        {"a large move", 3, 7, 9, 8, false, true},
        {"a move just below the large size", 3, 7, 9, 7, false, false},
        {"grace moves active", 3, 7, 9, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        _spawning.BeginLevel(Level(c.Level));
        _state.CurrentNumber = c.Current;
        _state.TargetNumber = c.Target;
        // The grace count is static, so each case sets it and none inherits the value of the one
        // before.
        GraceMoves::Set(c.Grace ? 2 : 0);
        EXPECT_EQ(_spawning.CanCheckForSolvable(c.LastMove), c.Expected);
    }
}

TEST_F(BlockSpawningPlanTest, ClusterLengthsMustHoldALength) {
    LogCapture log;
    // Only this call is accepted. A minimum of 0 is refused, and so is 3 to 3, since the upper end
    // is exclusive and no length is left. Each refusal logs one error and keeps 2 and 5.
    _spawning.SetClusterLength(2, 5);
    _spawning.SetClusterLength(0, 5);
    _spawning.SetClusterLength(3, 3);
    EXPECT_EQ(_spawning.MinClusterLength(), 2);
    EXPECT_EQ(_spawning.MaxClusterLength(), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(BlockSpawningPlanTest, BeginLevelTakesTheSpawnVariationFromConstants) {
    EXPECT_EQ(_spawning.SpawnVariation(), Constants::SpawnVariation);
    constexpr int32_t minIndex = 2;
    _spawning.BeginLevel(Level(3, minIndex));
    const GridIndexes plan = _spawning.GetClusteredGrid(GridIndexes());
    // The clusters take turns over exactly the variation's numbers from the level's minimum.
    int32_t laidOut = 0;
    for (int32_t value = minIndex; value < minIndex + Constants::SpawnVariation; ++value) {
        EXPECT_GT(plan.Count(value), 0) << "number " << value;
        laidOut += plan.Count(value);
    }
    // Each expected number occurs, and their counts add up to the whole board, so no other number
    // or empty cell can be present.
    EXPECT_EQ(laidOut, plan.CellCount());
}

} // namespace
} // namespace tenfold
