#pragma once

namespace tenfold {

// The timing the effect templates give their instances (seconds); game/config chooses the shipped values.
struct EffectParticleSettings {
    float MergeParticleMoveDuration = 0.5f;
    float MergeParticleWaitBeforeMovement = 0.f;
    float ScoreHitWaitDuration = 0.5f;
    float TouchSparkleDuration = 1.f;
};

} // namespace tenfold
