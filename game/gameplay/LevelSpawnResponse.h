#pragma once

#include "game/gameplay/LevelSpawnRequest.h"

#include <cstdint>

namespace tenfold {

// A level's set-up: the rank that wins it and the lowest number index it spawns.
struct LevelSpawnResponse {
    tenfold::LevelSpawnRequest LevelSpawnRequest;
    int32_t TargetNumber = 0;
    int32_t MinIndex = 0;

    bool IsFtueLevel() const { return LevelSpawnRequest.IsFtueLevel(); }

    // Targets and minimum indexes climb with the level number until they meet the top of the number
    // range. A level number below 1 (damaged store) is logged and set up as level 1.
    static LevelSpawnResponse FromRequest(const tenfold::LevelSpawnRequest& request);
};

} // namespace tenfold
