#pragma once

#include "game/gameplay/LevelSpawnBubbles.h"
#include "game/gameplay/goals/GoalInfo.h"

#include <cstdint>
#include <vector>

namespace engine {
class RandomGenerator;
}

namespace tenfold {

// Configured goal targets per level: entry i is level i + 1. Levels beyond the list get random
// targets.
class GoalsData {
public:
    // A copy of the configured entry, or a new one (level number 1) with random targets for the
    // zero-based level index levelNumber - 1, drawn from `random`.
    GoalInfo GetGoalInfo(int32_t levelNumber, engine::RandomGenerator& random) const;

    // Three to five targets whose amounts are multiples of one base amount of 2 or 3; level index 3
    // swaps the any-number target for a third kind. Every draw comes from `random`.
    static std::vector<LevelSpawnBubbles> GetRandomTargets(int32_t levelIndex,
                                                           engine::RandomGenerator& random);

    std::vector<GoalInfo> GoalInfos;
};

} // namespace tenfold
