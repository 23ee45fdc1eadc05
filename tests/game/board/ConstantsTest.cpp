/*
 * Pins the start values of the game constants and the rules by which two of them change at run
 * time. StackToMerge comes from an Int variable handed to Init and is read at Init and Refresh,
 * not when the variable changes, while LevelStart sets the minimum index. A nested GameContext
 * works on its own set of both values, and the last test ties the grid offsets to real cell
 * positions.
 */
#include "game/core/Constants.h"
#include "game/board/GridCoordinates.h"
#include "game/core/GameContext.h"
#include "game/variables/Int.h"

#include <gtest/gtest.h>

namespace tenfold {
namespace {

TEST(ConstantsTest, StartValues) {
    EXPECT_EQ(Constants::Rows, 4);
    EXPECT_EQ(Constants::Columns, 5);
    // Exact float comparisons: the table stores the nearest floats to these decimals.
    EXPECT_EQ(Constants::GridOffsetRow, 2.25f);
    EXPECT_EQ(Constants::GridOffsetColumn, 2.5f);
    EXPECT_EQ(Constants::GridDeltaOffsetY, 0.23f);
    EXPECT_EQ(Constants::StackOffsetY, 0.2f);
    EXPECT_EQ(Constants::BlockScale, 0.47f);
    EXPECT_EQ(Constants::MaxVariety, 5);
    EXPECT_EQ(Constants::NewNumberCheck, 6);
    EXPECT_EQ(Constants::TotalVariance, 10);
    EXPECT_EQ(Constants::MaxNumber, 64);
    EXPECT_EQ(Constants::SpawnSkipNumberCount, 2);
    EXPECT_EQ(Constants::SpawnVariation, 3);
    EXPECT_EQ(Constants::InvisibleBlockId, -2);
    EXPECT_EQ(Constants::StackToMerge(), 10);
    EXPECT_EQ(Constants::MinIndexForLevel(), 0);
    EXPECT_EQ(Constants::LastMoveCheckForGrace, 8);
    EXPECT_EQ(Constants::MinStackCountForExtraCoin, 10);
}

TEST(ConstantsTest, StackToMergeFollowsTheVariableOnlyAtRefresh) {
    Int stackMergeCount("StackMergeCount", 12);
    Constants::Init(&stackMergeCount);
    // Init reads the variable at once, so 12 shows without a Refresh.
    EXPECT_EQ(Constants::StackToMerge(), 12);

    stackMergeCount.SetValue(6);
    EXPECT_EQ(Constants::StackToMerge(), 12) << "a change during a level waits for the next level start";
    Constants::Refresh();
    EXPECT_EQ(Constants::StackToMerge(), 6);
}

TEST(ConstantsTest, WithoutVariableStackToMergeKeepsItsValue) {
    Constants::Refresh();
    EXPECT_EQ(Constants::StackToMerge(), 10);
    Constants::Init(nullptr);
    Constants::Refresh();
    EXPECT_EQ(Constants::StackToMerge(), 10);
}

TEST(ConstantsTest, LevelStartSetsTheMinimumIndex) {
    Constants::LevelStart(4);
    EXPECT_EQ(Constants::MinIndexForLevel(), 4);
}

TEST(ConstantsTest, ANewRunStartsFromTheStartValuesWithoutTheVariable) {
    Int stackMergeCount("StackMergeCount", 3);
    Constants::Init(&stackMergeCount);
    Constants::LevelStart(5);
    {
        const GameContext nextRun;
        // nextRun has no variable attached, so Refresh ignores the 7 and keeps 10. Once the scope
        // ends the outer values are back: 3, as read at Init, not the 7 the variable holds by
        // then.
        stackMergeCount.SetValue(7);
        Constants::Refresh();
        EXPECT_EQ(Constants::StackToMerge(), 10);
        EXPECT_EQ(Constants::MinIndexForLevel(), 0);
    }
    EXPECT_EQ(Constants::StackToMerge(), 3) << "the first run keeps its own values";
    EXPECT_EQ(Constants::MinIndexForLevel(), 5);
}

TEST(ConstantsTest, StartGeometrySpansTheBoard) {
    const engine::Vec3 bottomLeft = GridCoordinates::GetGridPosition(0, 0);
    const engine::Vec3 topRight =
        GridCoordinates::GetGridPosition(Constants::Rows - 1, Constants::Columns - 1);
    // Columns lie 1 apart, so the last one is at 4 - 2.5 = 1.5. Rows lie 1.23 apart (1 plus
    // GridDeltaOffsetY), so the top one is at 3 * 1.23 - 2.25 = 1.44.
    EXPECT_FLOAT_EQ(bottomLeft.x, -2.5f);
    EXPECT_FLOAT_EQ(bottomLeft.y, -2.25f);
    EXPECT_FLOAT_EQ(topRight.x, 1.5f);
    EXPECT_FLOAT_EQ(topRight.y, 1.44f);
}

} // namespace
} // namespace tenfold
