#pragma once

#include <cstdint>

namespace tenfold {

// The level about to be started, made by the game loop at level start.
struct LevelSpawnRequest {
    // The difficulty every request carries (the tray difficulty called Revive).
    static constexpr int32_t REVIVE_DIFFICULTY = -1;

    // 1-based, the persisted level number.
    int32_t LevelNumber = 1;
    int32_t Difficulty = REVIVE_DIFFICULTY;

    // The first level is the one the first-time tutorial runs on.
    bool IsFtueLevel() const { return LevelNumber == 1; }
};

} // namespace tenfold
