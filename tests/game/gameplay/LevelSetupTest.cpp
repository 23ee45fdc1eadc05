/*
 * Checks how a level number becomes a target number and a minimum index, which start number
 * GameStateInfo derives from them, and when a level counts as completed. Some tests ask
 * LevelSpawnResponse directly, others go through GoalsSystem, which keeps the response of its
 * latest Init for later completion queries. Level numbers outside the usual range are covered at
 * both ends.
 */
#include "engine/core/Log.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/gameplay/LevelSpawnRequest.h"
#include "game/gameplay/LevelSpawnResponse.h"
#include "game/gameplay/goals/GoalsSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tenfold {
namespace {

struct LevelCase {
    int32_t level;
    int32_t targetNumber;
    int32_t minIndex;
    int32_t currentNumber;
};

TEST(LevelSetup, TargetMinimumAndStartNumberPerLevel) {
    // The targets follow 4 * level + 2 with a cap of 64: level 10 gives 42, and level 16 would
    // give 66 but stays at 64. From level 3 on the minimum index is the target minus 10. The start
    // number is the minimum index plus 3, so level 1 starts at 3.
    const LevelCase cases[] = {
        {1, 6, 0, 3},     {2, 10, 2, 5},    {3, 14, 4, 7},     {4, 18, 8, 11},
        {5, 22, 12, 15},  {6, 26, 16, 19},  {10, 42, 32, 35},  {15, 62, 52, 55},
        {16, 64, 54, 57}, {17, 64, 54, 57}, {100, 64, 54, 57},
    };
    // Shared by the cases, so each Init also has to replace what the one before it left.
    GoalsSystem goals;
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.level);
        const LevelSpawnResponse response = goals.Init(LevelSpawnRequest{.LevelNumber = c.level});
        EXPECT_EQ(response.LevelSpawnRequest.LevelNumber, c.level);
        EXPECT_EQ(response.TargetNumber, c.targetNumber);
        EXPECT_EQ(response.MinIndex, c.minIndex);

        GameStateInfo info;
        info.LevelStart(response.TargetNumber, response.MinIndex);
        EXPECT_EQ(info.TargetNumber, c.targetNumber);
        EXPECT_EQ(info.CurrentNumber, c.currentNumber);
        EXPECT_EQ(info.MilestoneStartNumber, c.currentNumber + 1);
        EXPECT_FALSE(info.IsLevelCompleted());
    }
}

TEST(LevelSetup, HugeLevelNumberStaysAtTheTop) {
    // 4 * level + 2 does not fit 32 bits for this level, so the cap has to hold without that
    // product overflowing.
    const LevelSpawnResponse response =
        LevelSpawnResponse::FromRequest({.LevelNumber = std::numeric_limits<int32_t>::max()});
    EXPECT_EQ(response.TargetNumber, 64);
    EXPECT_EQ(response.MinIndex, 54);
}

TEST(LevelSetup, LevelNumberBelowOneIsLoggedAndSetUpAsLevelOne) {
    std::vector<std::string> warnings;
    // The sink refers to the local list, so the earlier sink is kept and put back at the end of
    // the test.
    auto previous = engine::Log::SetSink([&warnings](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    const int32_t badLevels[] = {0, -5, std::numeric_limits<int32_t>::min()};
    for (const int32_t level : badLevels) {
        SCOPED_TRACE(level);
        // Emptied per level, so the count below stands for exactly one warning per call.
        warnings.clear();
        const LevelSpawnResponse response = LevelSpawnResponse::FromRequest({.LevelNumber = level});
        EXPECT_EQ(response.TargetNumber, 6);
        EXPECT_EQ(response.MinIndex, 0);
        ASSERT_EQ(warnings.size(), 1u);
        // The warning has to name the number that was passed in, not the level 1 used in its
        // place.
        EXPECT_NE(warnings[0].find(std::to_string(level)), std::string::npos) << warnings[0];
    }
    engine::Log::SetSink(std::move(previous));
}

TEST(LevelSetup, OnlyTheFirstLevelIsTheTutorialLevel) {
    EXPECT_TRUE(LevelSpawnResponse::FromRequest({.LevelNumber = 1}).IsFtueLevel());
    EXPECT_FALSE(LevelSpawnResponse::FromRequest({.LevelNumber = 2}).IsFtueLevel());
    EXPECT_EQ(LevelSpawnRequest{}.Difficulty, -1);
}

TEST(GoalsSystem, LevelIsCompletedWhenTheNumberReachesTheKeptTarget) {
    GoalsSystem goals;
    ASSERT_EQ(goals.Init({.LevelNumber = 1}).TargetNumber, 6);
    // The number to reach is the target minus one: with a target of 6, 4 is too low and 5
    // completes. The largest int32_t must complete as well, although adding one to it would
    // overflow.
    EXPECT_FALSE(goals.IsLevelCompleted(4));
    EXPECT_TRUE(goals.IsLevelCompleted(5));
    EXPECT_TRUE(goals.IsLevelCompleted(std::numeric_limits<int32_t>::max()));

    // The next level's set-up replaces the kept one.
    goals.Init({.LevelNumber = 2});
    // 5 completed level 1, but level 2 has the target 10 and needs 9.
    EXPECT_FALSE(goals.IsLevelCompleted(5));
    EXPECT_FALSE(goals.IsLevelCompleted(8));
    EXPECT_TRUE(goals.IsLevelCompleted(9));
}

TEST(GoalsSystem, BeforeTheFirstLevelTheTargetIsTheFirstLevels) {
    const GoalsSystem goals;
    EXPECT_FALSE(goals.IsLevelCompleted(0));
    EXPECT_EQ(goals.GetResponse().TargetNumber, 6);
}

} // namespace
} // namespace tenfold
