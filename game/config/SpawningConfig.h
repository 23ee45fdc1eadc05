#pragma once

#include "engine/core/AnimationCurve.h"

#include <cstdint>

namespace tenfold {

class BlockSpawning;

// The spawning values the game ships with: the refill weights over the band of spawnable numbers and
// the cluster lengths of the start layout.
struct SpawningConfig {
    engine::AnimationCurve SpawningCurve;
    int32_t MinClusterLength = 1;
    int32_t MaxClusterLength = 6;

    void ApplyTo(BlockSpawning& spawning) const;
};

SpawningConfig MakeSpawningConfig();

} // namespace tenfold
