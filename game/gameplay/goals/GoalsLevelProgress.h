#pragma once

#include "game/gameplay/LevelSpawnBubbles.h"
#include "game/gameplay/goals/GoalsBlockProgress.h"

#include <vector>

namespace tenfold {

// Progress of a level's goals, one entry per target in the targets' order.
struct GoalsLevelProgress {
    GoalsLevelProgress() = default;
    // Every count starts at 0.
    explicit GoalsLevelProgress(const std::vector<LevelSpawnBubbles>& targets);

    // True for a level without targets.
    bool AllGoalsCompleted() const;

    std::vector<GoalsBlockProgress> BlocksList;
};

} // namespace tenfold
