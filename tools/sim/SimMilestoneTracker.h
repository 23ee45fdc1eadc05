#pragma once

#include "engine/core/Vector.h"
#include "game/gameplay/IMilestoneTracker.h"

namespace tenfold::sim {

// The milestone track's face without a HUD: a fixed point for the score particles, never a milestone
// passed (so no milestone pause is added to a move).
class SimMilestoneTracker : public IMilestoneTracker {
public:
    engine::Vec3 GetPosition() override { return {0.f, 4.f, 0.f}; }
    bool MilestoneUpdated() override { return false; }
};

} // namespace tenfold::sim
