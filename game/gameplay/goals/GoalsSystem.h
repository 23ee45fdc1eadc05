#pragma once

#include "game/gameplay/LevelSpawnRequest.h"
#include "game/gameplay/LevelSpawnResponse.h"

#include <cstdint>

namespace tenfold {

class GoalsData;
class GoalsTracker;

// Entry point of the level set-up: turns the level request into the level's target number and
// lowest number index, and keeps that set-up for the level's completion check.
class GoalsSystem {
public:
    // Called at every level start; replaces the kept set-up.
    LevelSpawnResponse Init(const LevelSpawnRequest& request);
    // newNumber is a number index; the target is a rank.
    bool IsLevelCompleted(int32_t newNumber) const;
    const LevelSpawnResponse& GetResponse() const { return _response; }

    GoalsTracker* GoalTracker = nullptr;
    tenfold::GoalsData* GoalsData = nullptr;

private:
    // Level 1 until the first Init(), so the completion check never holds on an unset target.
    LevelSpawnResponse _response = LevelSpawnResponse::FromRequest(LevelSpawnRequest{});
};

} // namespace tenfold
