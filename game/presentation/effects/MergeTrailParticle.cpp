/*
 * Runs a pooled trail along a chain of points. Create shifts the caller's points, takes an
 * instance from the pool kept in the current GameContext and hands it to Run, whose path tween
 * calls Finish at its end. Finish then waits before the instance goes back to the pool.
 */
#include "game/presentation/effects/MergeTrailParticle.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/board/MergeAnimationConfig.h"
#include "game/core/GameContext.h"
#include "game/presentation/effects/EffectPool.h"

namespace tenfold {

namespace {

struct MergeTrailParticleState {
    EffectPool<MergeTrailParticle> Pool{"MergeTrailParticles"};
};

MergeTrailParticleState& GetState() {
    return GameContext::Current().Get<MergeTrailParticleState>();
}

// The fallback is built on first use and lives until the program ends, so the returned reference
// stays valid after the call.
const MergeAnimationConfig& ConfigOrDefault(const MergeAnimationConfig* config) {
    static const MergeAnimationConfig fallback;
    return config != nullptr ? *config : fallback;
}

} // namespace

float MergeTrailParticle::Create(std::vector<engine::Vec3>& trailPositions, engine::Color blockColor) {
    (void)blockColor;
    // Done before the pool is asked, so the caller gets its shifted points even when no trail can
    // be shown.
    for (engine::Vec3& point : trailPositions) {
        point += POINT_SHIFT;
    }
    const float step = ConfigOrDefault(EffectsContext::Config()).TrailStep;
    MergeTrailParticle* trail = trailPositions.empty() ? nullptr : GetState().Pool.Take();
    if (trail == nullptr) {
        return step;
    }
    trail->GetNode().SetActive(false);
    trail->Config = EffectsContext::Config();
    trail->Run(trailPositions);
    return step;
}

void MergeTrailParticle::Run(const std::vector<engine::Vec3>& points) {
    const MergeAnimationConfig& config = ConfigOrDefault(Config);
    engine::Node& node = GetNode();
    node.SetWorldPosition(points.front());
    node.SetActive(true);
    std::vector<engine::Vec3> local;
    local.reserve(points.size());
    // The tween moves the node in its parent's space, so world points are converted first; a node
    // without a parent takes them unchanged.
    for (const engine::Vec3& point : points) {
        local.push_back(node.Parent() != nullptr ? node.Parent()->InverseTransformPoint(point) : point);
    }
    // The starting point counts as a step too: four points at a TrailStep of 0.1 take 0.4 seconds.
    const float duration = config.TrailStep * static_cast<float>(points.size());
    const auto finish = [this] { Finish(); };
    _trailAnimation = engine::Tweens::MovePath(node, std::move(local), duration)
                          .SetEase(engine::Ease::Linear)
                          .OnComplete(finish);
}

void MergeTrailParticle::Finish() {
    const float wait = ConfigOrDefault(Config).TrailWait;
    // The tail fades while game time may be slowed; the pause before pooling does not follow it.
    const auto release = [this] {
        GetState().Pool.Return(*this);
        GetNode().SetActive(false);
    };
    engine::Tweens::DelayedCall(GetWorld().Tweens(), wait, release).SetUpdate(true).SetLink(*this);
}

void MergeTrailParticle::OnDisable() {
    _trailAnimation.Kill();
}

} // namespace tenfold
