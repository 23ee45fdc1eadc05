/*
 * Keeps the latest level set-up and checks new numbers against its target.
 */
#include "game/gameplay/goals/GoalsSystem.h"

#include <cstdint>

namespace tenfold {

LevelSpawnResponse GoalsSystem::Init(const LevelSpawnRequest& request) {
    _response = LevelSpawnResponse::FromRequest(request);
    return _response;
}

bool GoalsSystem::IsLevelCompleted(int32_t newNumber) const {
    // Index 9 is rank 10, so it meets a target of 10. The 64-bit sum keeps the largest index from
    // overflowing.
    return int64_t{newNumber} + 1 >= _response.TargetNumber;
}

} // namespace tenfold
