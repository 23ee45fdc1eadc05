#include "game/presentation/effects/ScoreHitParticle.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/presentation/effects/EffectPool.h"

namespace tenfold {

namespace {

EffectPool<ScoreHitParticle>& Pool() {
    static EffectPool<ScoreHitParticle> pool("ScoreHitParticle", "ScoreHitParticlesParent");
    return pool;
}

} // namespace

void ScoreHitParticle::Create(engine::Vec3 position) {
    ScoreHitParticle* hit = Pool().Take();
    if (hit == nullptr) {
        return;
    }
    engine::Node& node = hit->GetNode();
    node.SetWorldPosition({position.x, position.y, Z});
    node.SetActive(true);
    const auto release = [hit] { hit->Release(); };
    engine::Tweens::DelayedCall(hit->GetWorld().Tweens(), hit->WaitDuration, release).SetLink(*hit);
}

void ScoreHitParticle::Release() {
    GetNode().SetActive(false);
    Pool().Return(*this);
}

} // namespace tenfold
