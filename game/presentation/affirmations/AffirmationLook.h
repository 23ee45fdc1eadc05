#pragma once

#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"

#include <algorithm>

namespace tenfold {

// Where a pooled affirmation stands and how it shows: it scales from StartScale to EndScale (after
// StartDelay when asked), stays, then fades out.
struct AffirmationLook {
    // Where an affirmation may stand (x and y), in world units.
    engine::Vec2 MinBounds;
    engine::Vec2 MaxBounds;
    float StartScale = 0.5f;
    float EndScale = 0.5f;
    float ScaleEnterDuration = 0.3f;
    float StartDelay = 0.5f;
    engine::Ease ScaleEnterEase = engine::Ease::OutBack;
    float StayDuration = 0.6f;
    float FadeOutDuration = 0.3f;
    engine::Ease FadeOutEase = engine::Ease::InBack;
    engine::Vec3 Offset;

    // Affirmations stand in front of the board.
    static constexpr float Z = 10.f;

    // The position with x and y clamped to the bounds, at z = Z, plus the offset.
    engine::Vec3 Place(engine::Vec3 position) const {
        const auto clamp = [](float value, float low, float high) {
            return std::max(low, std::min(value, high));
        };
        return engine::Vec3{clamp(position.x, MinBounds.x, MaxBounds.x),
                            clamp(position.y, MinBounds.y, MaxBounds.y), Z} +
               Offset;
    }
};

} // namespace tenfold
