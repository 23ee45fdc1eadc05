/*
 * Turns new pointer-downs into one feedback particle each, with a cooldown on the world clock
 * between bursts.
 */
#include "game/gameplay/input/TouchFeedback.h"

#include "engine/scene/World.h"
#include "game/core/GameplayFeedback.h"
#include "game/core/IGameplayFeedback.h"

namespace tenfold {

void TouchFeedback::Update() {
    const engine::World& world = GetWorld();
    const auto& downs = world.PointerDownsThisFrame();
    const double now = world.GetClock().Time();
    if (downs.empty() || (_lastParticleTime && now - *_lastParticleTime <= static_cast<double>(Threshold))) {
        return;
    }
    for (const engine::Vec2 position : downs) {
        SpawnParticle(position);
    }
    // Set after the loop, so touches that begin in the same frame share one check and all get a
    // particle.
    _lastParticleTime = now;
}

void TouchFeedback::SpawnParticle(engine::Vec2 canvasPosition) {
    GameplayFeedback::Get().TouchFeedback(canvasPosition);
}

} // namespace tenfold
