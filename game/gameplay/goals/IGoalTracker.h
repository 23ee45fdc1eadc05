#pragma once

#include "engine/core/Vector.h"

#include <cstdint>
#include <vector>

namespace tenfold {

// The goal display as the goal tracker reaches it.
class IGoalTracker {
public:
    // World positions where collected blocks of that number fly to.
    virtual std::vector<engine::Vec3> GetTargetPositionsForBlockIndex(int32_t blockColorIndex) = 0;
    virtual engine::Vec3 GetScorePosition() = 0;

    virtual ~IGoalTracker() = default;
};

} // namespace tenfold
