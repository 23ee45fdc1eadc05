/*
 * Builds a progress entry for each of a level's targets and tells when they are all met.
 */
#include "game/gameplay/goals/GoalsLevelProgress.h"

#include <algorithm>

namespace tenfold {

GoalsLevelProgress::GoalsLevelProgress(const std::vector<LevelSpawnBubbles>& targets) {
    BlocksList.reserve(targets.size());
    for (const LevelSpawnBubbles& target : targets) {
        BlocksList.emplace_back(target.Index(), target.Target);
    }
}

// An entry with a target of 0 is complete from the start, as its count already reaches it.
bool GoalsLevelProgress::AllGoalsCompleted() const {
    return std::all_of(BlocksList.begin(), BlocksList.end(),
                       [](const GoalsBlockProgress& block) { return block.IsCompleted(); });
}

} // namespace tenfold
