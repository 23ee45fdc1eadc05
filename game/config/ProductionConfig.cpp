#include "game/config/ProductionConfig.h"

namespace tenfold {

GameplayProductionConfig MakeGameplayProductionConfig() {
    GameplayProductionConfig config;
    // The outline dims but never vanishes, so the board's edge stays readable through the pulse.
    config.BoardOutlineHideAlpha = 0.25f;
    // Each gap of the completion cascade is 4% of WaitDelta shorter than the one before: the cascade
    // speeds up, and a full 20-block board still ends on a positive gap (0.24 x WaitDelta).
    config.DecayDelta = 1.04f;
    // 0.1 s between the first particles reads as a count-up; a full board drains in about 1.2 s.
    config.WaitDelta = 0.1f;
    return config;
}

BoosterAnimationConfig MakeBoosterAnimationConfig() {
    BoosterAnimationConfig config;
    // The swing plays at its natural length, so its slam lands on the fixed 0.6 s strike.
    config.HammerSpeed = 1.f;
    // Fast approach that settles on the target before the strike.
    config.HammerEase = engine::Ease::OutCubic;
    // The drawn hammer's head sits this far right of its pivot, so it rests on the block's face.
    config.HammerOffsetX = 0.6f;
    // Two thirds of the swing winding back, one third slamming down: a heavy, snappy hit.
    config.HammerPercentage = 0.66f;
    return config;
}

} // namespace tenfold
