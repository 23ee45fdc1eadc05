#pragma once

namespace tenfold {

class MergeAnimationConfig;
struct EffectParticleSettings;

// The merge timing and particle timing the game ships with (the values the shared assets leave open).
void ApplyEffectsConfig(MergeAnimationConfig& config, EffectParticleSettings& particles);

} // namespace tenfold
