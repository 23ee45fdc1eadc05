/*
 * Checks that goal targets come from the configured list where a level has an entry and from
 * random draws otherwise, and that the tracker counts merges against the targets it was given.
 * Target lists are flattened to pairs of kind and amount, so a whole list compares in one
 * expectation. Random lists are checked in two ways: by shape over many seeds, and exactly, by a
 * second generator with the same seed that replays the draws in the same order. In the tracker
 * test Init has to come before Merged, because it sets the goals that later merges count against.
 */
#include "engine/core/RandomGenerator.h"
#include "game/gameplay/LevelSpawnBubbles.h"
#include "game/gameplay/goals/GoalInfo.h"
#include "game/gameplay/goals/GoalType.h"
#include "game/gameplay/goals/GoalsData.h"
#include "game/gameplay/goals/GoalsTracker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace tenfold {
namespace {

constexpr int32_t ANY = static_cast<int32_t>(GoalType::CollectAny);

using Entry = std::pair<int32_t, int32_t>; // kind, amount

// Keeps the order of the targets, so comparing two results also checks their order.
std::vector<Entry> Entries(const std::vector<LevelSpawnBubbles>& targets) {
    std::vector<Entry> entries;
    for (const LevelSpawnBubbles& target : targets) {
        entries.emplace_back(target.Index(), target.Target);
    }
    return entries;
}

// Checks the shape of one random target list and returns the base amount it was built on
// (0 when the shape is wrong).
int32_t CheckRandomShape(const std::vector<Entry>& entries, bool specialLevel) {
    // These expectations only report, and an ASSERT cannot be used in a function that returns a
    // value. The plain check below therefore has to leave before a short list is indexed.
    EXPECT_GE(entries.size(), 3u);
    EXPECT_LE(entries.size(), 5u);
    if (entries.size() < 3 || entries.size() > 5) {
        return 0;
    }
    // Kind 0 has the amount 4 * a in both layouts: first on a special level, second after the ANY
    // entry otherwise. An amount of 8 gives 2 and 12 gives 3. The division drops remainders, so 9
    // would also give 2 and is only refused by the prefix comparison.
    const int32_t a = entries[specialLevel ? 0 : 1].second / 4;
    EXPECT_TRUE(a == 2 || a == 3) << a;
    const std::vector<Entry> prefix = specialLevel
                                          ? std::vector<Entry>{{0, 4 * a}, {1, 5 * a}, {2, 5 * a}}
                                          : std::vector<Entry>{{ANY, 15 * a}, {0, 4 * a}, {1, 5 * a}};
    EXPECT_EQ(std::vector<Entry>(entries.begin(), entries.begin() + 3), prefix);
    const std::vector<Entry> extras(entries.begin() + 3, entries.end());
    const bool extrasValid = extras.empty() || extras == std::vector<Entry>{{3, 4 * a}} ||
                             extras == std::vector<Entry>{{4, 4 * a}} ||
                             extras == std::vector<Entry>{{3, 4 * a}, {4, 4 * a}};
    EXPECT_TRUE(extrasValid);
    for (const Entry& entry : entries) {
        EXPECT_EQ(entry.second % a, 0) << entry.second;
    }
    return a;
}

TEST(GoalsData, LevelsBeyondTheListGetThreeToFiveRandomTargets) {
    GoalsData data;
    // Two entries cover levels 1 and 2, so level 3 is the first one past the list.
    data.GoalInfos.resize(2);
    struct Level {
        int32_t number;
        bool special;
    };
    // Level 40 is expected to be ordinary although it is a multiple of 4, so the special layout
    // does not follow from divisibility by 4 alone.
    const Level levels[] = {{3, false}, {4, true}, {5, false}, {40, false}};
    for (const Level& level : levels) {
        std::set<int32_t> bases;
        std::set<std::vector<int32_t>> extraKinds;
        for (uint64_t seed = 0; seed < 300; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << level.number << " seed " << seed);
            engine::RandomGenerator random(seed);
            const GoalInfo info = data.GetGoalInfo(level.number, random);
            // The random info carries the level number 1, whichever level was asked for.
            EXPECT_EQ(info.LevelNumber, 1);
            const std::vector<Entry> entries = Entries(info.TargetsList);
            // A wrong shape adds 0 to the set, which makes the comparison of the bases fail too.
            bases.insert(CheckRandomShape(entries, level.special));
            std::vector<int32_t> kinds;
            for (size_t i = 3; i < entries.size(); ++i) {
                kinds.push_back(entries[i].first);
            }
            extraKinds.insert(kinds);
        }
        EXPECT_EQ(bases, (std::set<int32_t>{2, 3})) << "level " << level.number;
        // The fourth and fifth kinds are drawn independently, so every combination turns up.
        EXPECT_EQ(extraKinds, (std::set<std::vector<int32_t>>{{}, {3}, {4}, {3, 4}}))
            << "level " << level.number;
    }
}

TEST(GoalsData, RandomTargetsFollowTheGeneratorDraws) {
    for (uint64_t seed = 0; seed < 50; ++seed) {
        SCOPED_TRACE(seed);
        engine::RandomGenerator expected(seed);
        // The upper bound is exclusive, so this gives 2 or 3. The draws must stay in this order:
        // base, fourth kind, fifth kind.
        const int32_t a = expected.Range(2, 4);
        std::vector<Entry> entries = {{ANY, 15 * a}, {0, 4 * a}, {1, 5 * a}};
        // Draws 0 and 1 out of 0 to 2 add kind 3, while only 0 adds kind 4 below. Both draws are
        // made even when they add nothing. With a = 2 and both added, the amounts are 30, 8, 10, 8
        // and 8.
        if (expected.Range(0, 3) <= 1) {
            entries.emplace_back(3, 4 * a);
        }
        if (expected.Range(0, 3) == 0) {
            entries.emplace_back(4, 4 * a);
        }

        engine::RandomGenerator random(seed);
        EXPECT_EQ(Entries(GoalsData().GetGoalInfo(7, random).TargetsList), entries);
    }
}

TEST(GoalsData, ConfiguredEntryIsReturnedWhenTheListIsLongEnough) {
    GoalsData data;
    // Levels count from 1, so level 2 reads the second entry.
    data.GoalInfos = {GoalInfo{1, {{ANY, 30}}}, GoalInfo{2, {{0, 8}, {4, 12}}}};
    engine::RandomGenerator random(3);

    const GoalInfo second = data.GetGoalInfo(2, random);
    EXPECT_EQ(second.LevelNumber, 2);
    EXPECT_EQ(Entries(second.TargetsList), (std::vector<Entry>{{0, 8}, {4, 12}}));
    EXPECT_EQ(Entries(data.GetGoalInfo(1, random).TargetsList), (std::vector<Entry>{{ANY, 30}}));

    // Past the end, and level numbers that index nothing, get random targets instead.
    for (const int32_t levelNumber : {3, 0, -4}) {
        SCOPED_TRACE(levelNumber);
        const GoalInfo info = data.GetGoalInfo(levelNumber, random);
        EXPECT_EQ(info.LevelNumber, 1);
        CheckRandomShape(Entries(info.TargetsList), false);
    }
}

TEST(GoalsTracker, CountsMergesPerKindAndAnyNumber) {
    GoalsTracker tracker;
    EXPECT_TRUE(tracker.GetGoalsList().empty()) << "an unfilled tracker shows no goals";
    tracker.Init({{ANY, 10}, {2, 3}, {0, 5}});

    // The ANY goal takes both merges, 3 + 4 = 7. Kind 1 has no goal of its own and counts only
    // there. The first call returns false although it fills the goal for kind 2.
    EXPECT_FALSE(tracker.Merged(2, 3));
    EXPECT_FALSE(tracker.Merged(1, 4));
    // The reference is read again after the next merge, so the test relies on Merged updating the
    // entries in place.
    const auto& list = tracker.GetGoalsList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Count, 7);
    EXPECT_EQ(list[1].Count, 3);
    EXPECT_EQ(list[2].Count, 0);
    EXPECT_TRUE(list[1].IsCompleted());
    EXPECT_FALSE(tracker.GetLevelProgress().AllGoalsCompleted());

    // Counts are not capped at the target: the ANY goal goes from 7 to 12 with a target of 10.
    tracker.Merged(0, 5);
    EXPECT_EQ(list[0].Count, 12);
    EXPECT_EQ(list[1].Count, 3);
    EXPECT_EQ(list[2].Count, 5);
    EXPECT_TRUE(tracker.GetLevelProgress().AllGoalsCompleted());
    EXPECT_FALSE(tracker.IsLevelCompleted()) << "goals never end a level";

    // A second Init replaces the old goals and starts the count at 0 again.
    tracker.Init({{2, 3}});
    ASSERT_EQ(tracker.GetGoalsList().size(), 1u);
    EXPECT_EQ(tracker.GetGoalsList()[0].Count, 0);
    EXPECT_EQ(tracker.GetGoalsList()[0].Index, 2);
}

TEST(GoalsLevelProgress, WithoutTargetsAllGoalsAreCompleted) {
    EXPECT_TRUE(GoalsLevelProgress().AllGoalsCompleted());
    EXPECT_FALSE(GoalsLevelProgress({{1, 1}}).AllGoalsCompleted());
}

} // namespace
} // namespace tenfold
