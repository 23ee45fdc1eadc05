#pragma once

#include <cstdint>

namespace tenfold {

// The haptic presets the game asks for, with the values the haptics library gives them.
enum class HapticTypes : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = -1,
};

} // namespace tenfold
