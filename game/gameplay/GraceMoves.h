#pragma once

#include <cstdint>

namespace tenfold {

class GameStateInfo;

// Process-wide counter of grace moves: after a booster, a revive or a new number the spawner keeps
// the board solvable for a few moves, so the player is not punished right after a special event.
class GraceMoves {
public:
    // Level start: keeps the record and clears the counter.
    static void Init(GameStateInfo* gameStateInfo);
    // A move was played; uses up one grace move if any are left.
    static void Merged();
    static void NumberUpgraded() { _count = _numberUpgradeMoves; }
    static void PowerUpUsed() { _count = _powerUpMoves; }
    static void UserRevived() { _count = _userReviveMoves; }
    static void Set(int32_t amount) { _count = amount; }

    static bool IsActive() { return _count > 0; }
    static int32_t Count() { return _count; }
    static GameStateInfo* GetGameStateInfo() { return _gameStateInfo; }

    // Back to the state at process start.
    static void ResetForTests();

private:
    // Each event sets the counter rather than adding, so events close together do not pile up.
    static inline int32_t _powerUpMoves = 4;
    static inline int32_t _userReviveMoves = 7;
    static inline int32_t _numberUpgradeMoves = 4;
    static inline GameStateInfo* _gameStateInfo = nullptr;
    static inline int32_t _count = 0;
};

} // namespace tenfold
