#pragma once

#include "game/presentation/effects/EffectParticleSettings.h"

namespace engine {
class RandomGenerator;
}

namespace tenfold {

// Registers the pooled effects' object templates with engine::Resources, drawn from procedural shapes:
// "MergeDissolveParticles", "MergeTrailParticles", "ScoreHitParticle", "TouchFeedbackParticle" and
// "BlockDropParticles". Registering again replaces them. Every burst and flight draws from `random`, which
// must outlive the effects made from the templates.
void RegisterEffectTemplates(const EffectParticleSettings& settings, engine::RandomGenerator& random);

} // namespace tenfold
