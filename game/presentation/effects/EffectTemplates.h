#pragma once

#include "game/presentation/effects/EffectParticleSettings.h"

namespace tenfold {

// Registers the pooled effects' object templates with engine::Resources, drawn from procedural shapes:
// "MergeDissolveParticles", "MergeTrailParticles", "ScoreHitParticle", "TouchFeedbackParticle" and
// "BlockDropParticles". Registering again replaces them.
void RegisterEffectTemplates(const EffectParticleSettings& settings);

} // namespace tenfold
