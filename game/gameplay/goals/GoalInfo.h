#pragma once

#include "game/gameplay/LevelSpawnBubbles.h"

#include <cstdint>
#include <vector>

namespace tenfold {

// The goal targets of one level.
struct GoalInfo {
    int32_t LevelNumber = 1;
    std::vector<LevelSpawnBubbles> TargetsList;
};

} // namespace tenfold
