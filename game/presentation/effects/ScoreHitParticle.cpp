/*
 * Takes a burst from the pool, shows it at a fixed depth and, after its WaitDuration, has Release
 * hide it and give it back.
 */
#include "game/presentation/effects/ScoreHitParticle.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameContext.h"
#include "game/presentation/effects/EffectPool.h"

namespace tenfold {

namespace {

struct ScoreHitParticleState {
    EffectPool<ScoreHitParticle> Pool{"ScoreHitParticle", "ScoreHitParticlesParent"};
};

ScoreHitParticleState& GetState() {
    return GameContext::Current().Get<ScoreHitParticleState>();
}

} // namespace

void ScoreHitParticle::Create(engine::Vec3 position) {
    ScoreHitParticle* hit = GetState().Pool.Take();
    if (hit == nullptr) {
        return;
    }
    engine::Node& node = hit->GetNode();
    // Placed before activation, so a reused burst does not show at its old spot. The incoming z is
    // ignored: (5, 3, 7) becomes (5, 3, 100).
    node.SetWorldPosition({position.x, position.y, Z});
    node.SetActive(true);
    const auto release = [hit] { hit->Release(); };
    engine::Tweens::DelayedCall(hit->GetWorld().Tweens(), hit->WaitDuration, release).SetLink(*hit);
}

void ScoreHitParticle::Release() {
    GetNode().SetActive(false);
    GetState().Pool.Return(*this);
}

} // namespace tenfold
