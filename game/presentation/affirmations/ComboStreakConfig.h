#pragma once

#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"

namespace tenfold {

// The timing of the combo banner: the word pops in, the digits after it, both hold, both shrink away.
struct ComboStreakConfig {
    float ComboShowDuration = 0.f;
    float NumberShowDuration = 0.f;
    float AnimationHoldDuration = 0.f;
    float ComboHideDuration = 0.f;
    float NumberHideDuration = 0.f;
    engine::Ease ComboEase = engine::Ease::Linear;
    engine::Ease NumberEase = engine::Ease::Linear;
    engine::Ease ComboHideEase = engine::Ease::Linear;
    engine::Ease NumberHideEase = engine::Ease::Linear;
    engine::Vec2 MinBounds;
    engine::Vec2 MaxBounds;
};

} // namespace tenfold
