/*
 * Resets goal progress for a level and offers each merge to its entries.
 */
#include "game/gameplay/goals/GoalsTracker.h"

namespace tenfold {

void GoalsTracker::Init(const std::vector<LevelSpawnBubbles>& targets) {
    _goalsLevelProgress = GoalsLevelProgress(targets);
}

bool GoalsTracker::Merged(int32_t index, int32_t count) {
    // No early exit: one merge can advance both the any-number entry and the entry of its kind.
    for (GoalsBlockProgress& block : _goalsLevelProgress.BlocksList) {
        block.UpdateCount(index, count);
    }
    return false;
}

} // namespace tenfold
