/*
 * Supplies a level's goals, from the configured list when it has an entry and otherwise from
 * random draws. The sequence of draws is part of the result: the same generator state gives the
 * same targets.
 */
#include "game/gameplay/goals/GoalsData.h"

#include "engine/core/RandomGenerator.h"
#include "game/gameplay/goals/GoalType.h"

#include <cstddef>

namespace tenfold {

namespace {

// Zero-based, so this is level 4.
constexpr int32_t SPECIAL_LEVEL_INDEX = 3;

LevelSpawnBubbles Target(GoalType type, int32_t amount) {
    return LevelSpawnBubbles(static_cast<int32_t>(type), amount);
}

} // namespace

GoalInfo GoalsData::GetGoalInfo(int32_t levelNumber, engine::RandomGenerator& random) const {
    if (levelNumber >= 1 && static_cast<size_t>(levelNumber) <= GoalInfos.size()) {
        // Level 1 reads entry 0. Level 0 and negative numbers fail the test above and get random
        // targets.
        return GoalInfos[static_cast<size_t>(levelNumber - 1)];
    }
    GoalInfo info;
    info.TargetsList = GetRandomTargets(levelNumber - 1, random);
    return info;
}

std::vector<LevelSpawnBubbles> GoalsData::GetRandomTargets(int32_t levelIndex,
                                                           engine::RandomGenerator& random) {
    // The upper bound is excluded, so this is 2 or 3. With 3, an ordinary level asks for 45 of any
    // number, 12 of the first kind and 15 of the second.
    const int32_t a = random.Range(2, 4);
    std::vector<LevelSpawnBubbles> targets;
    if (levelIndex == SPECIAL_LEVEL_INDEX) {
        targets = {Target(GoalType::Type1, 4 * a), Target(GoalType::Type2, 5 * a),
                   Target(GoalType::Type3, 5 * a)};
    } else {
        targets = {Target(GoalType::CollectAny, 15 * a), Target(GoalType::Type1, 4 * a),
                   Target(GoalType::Type2, 5 * a)};
    }
    // Two chances in three for a fourth kind, one in three for a fifth, drawn independently.
    if (random.Range(0, 3) <= 1) {
        targets.push_back(Target(GoalType::Type4, 4 * a));
    }
    if (random.Range(0, 3) == 0) {
        targets.push_back(Target(GoalType::Type5, 4 * a));
    }
    return targets;
}

} // namespace tenfold
