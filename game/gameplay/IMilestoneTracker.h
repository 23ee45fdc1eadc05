#pragma once

#include "engine/core/Vector.h"

namespace tenfold {

// The milestone track as the live game record sees it; the milestone HUD registers itself in
// GameStateInfo::MilestoneTracker when it initialises.
class IMilestoneTracker {
public:
    // World position where score and booster effects fly to: the milestone in progress, or the score
    // display when none is.
    virtual engine::Vec3 GetPosition() = 0;
    // Advances the track to the record's CurrentNumber; true when anything changed.
    virtual bool MilestoneUpdated() = 0;

    virtual ~IMilestoneTracker() = default;
};

} // namespace tenfold
