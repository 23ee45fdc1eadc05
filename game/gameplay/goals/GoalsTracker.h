#pragma once

#include "game/gameplay/LevelSpawnBubbles.h"
#include "game/gameplay/goals/GoalsBlockProgress.h"
#include "game/gameplay/goals/GoalsLevelProgress.h"

#include <cstdint>
#include <vector>

namespace tenfold {

class IGoalTracker;

// Counts a level's goal progress. Until Init() the list is empty, which the goal display reads as
// "no goals".
class GoalsTracker {
public:
    // Replaces the progress with one entry per target, every count 0.
    void Init(const std::vector<LevelSpawnBubbles>& targets);
    // Counts count merged blocks of number index on every entry of that kind or of any number.
    // Goals never end a level, so this always returns false.
    bool Merged(int32_t index, int32_t count);
    const std::vector<GoalsBlockProgress>& GetGoalsList() const { return _goalsLevelProgress.BlocksList; }
    const GoalsLevelProgress& GetLevelProgress() const { return _goalsLevelProgress; }
    // Levels are won by their target number, never by goals.
    bool IsLevelCompleted() const { return false; }

    IGoalTracker* Listener = nullptr;

private:
    GoalsLevelProgress _goalsLevelProgress;
};

} // namespace tenfold
