#pragma once

#include <cstdint>

namespace tenfold {

class GameStateInfo;

// The run's counter of grace moves: after a booster, a revive or a new number the spawner keeps the
// board solvable for a few moves, so the player is not punished right after a special event.
class GraceMoves {
public:
    // Each event sets the counter rather than adding, so events close together do not pile up.
    static constexpr int32_t POWER_UP_MOVES = 4;
    static constexpr int32_t USER_REVIVE_MOVES = 7;
    static constexpr int32_t NUMBER_UPGRADE_MOVES = 4;

    // Level start: keeps the record and clears the counter.
    static void Init(GameStateInfo* gameStateInfo);
    // A move was played; uses up one grace move if any are left.
    static void Merged();
    static void NumberUpgraded() { Set(NUMBER_UPGRADE_MOVES); }
    static void PowerUpUsed() { Set(POWER_UP_MOVES); }
    static void UserRevived() { Set(USER_REVIVE_MOVES); }
    static void Set(int32_t amount);

    static bool IsActive() { return Count() > 0; }
    static int32_t Count();
    static GameStateInfo* GetGameStateInfo();
};

} // namespace tenfold
