#pragma once

#include "engine/tween/Ease.h"

namespace tenfold {

// Motion of the booster presentations. The hammer values have no built-in default (zero here); the
// game's own choices are made in game/config/ProductionConfig.
class BoosterAnimationConfig {
public:
    float SpawnDuration = 0.25f;
    engine::Ease SpawnEase = engine::Ease::OutBack;
    float Speed = 2.8f; // units per second
    engine::Ease MoveEase = engine::Ease::Linear;
    float FinalScale = 0.4f;
    engine::Ease ScaleEase = engine::Ease::OutQuart;
    // Playback speed of the hammer's swing (1 plays it in its natural length).
    float HammerSpeed = 0.f;
    engine::Ease HammerEase = engine::Ease::Linear;
    // How far left of its target the hammer comes to rest, so the swing lands on the block's face.
    float HammerOffsetX = 0.f;
    // Share of the swing spent winding back before the slam.
    float HammerPercentage = 0.f;
};

} // namespace tenfold
