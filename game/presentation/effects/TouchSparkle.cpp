/*
 * Shows pooled sparkles at a canvas or world position. Both entry points go through Place, which
 * takes an instance and positions it while Show has yet to activate it. Show then starts the fade
 * and the timer that ends in Release, which returns the instance.
 */
#include "game/presentation/effects/TouchSparkle.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameContext.h"
#include "game/presentation/effects/EffectPool.h"

namespace tenfold {

namespace {

struct TouchSparkleState {
    EffectPool<TouchSparkle> Pool{"TouchFeedbackParticle", "AffirmationPooler"};
};

TouchSparkleState& GetState() {
    return GameContext::Current().Get<TouchSparkleState>();
}

} // namespace

void TouchSparkle::CreateAtCanvas(engine::Vec2 canvasPosition) {
    const engine::World* world = EffectsContext::World();
    if (world == nullptr) {
        return;
    }
    // Only x and y of this point matter, since Place puts its own Z in.
    const engine::Vec3 point = world->GetCamera().CanvasToWorld(canvasPosition);
    if (TouchSparkle* sparkle = Place(point)) {
        sparkle->Show();
    }
}

void TouchSparkle::CreateAtWorld(engine::Vec3 worldPosition, float scale) {
    if (TouchSparkle* sparkle = Place(worldPosition)) {
        sparkle->GetNode().LocalScale = {scale, scale, scale};
        sparkle->Show();
    }
}

// A new instance keeps the template's rotation; a pooled one keeps its own.
TouchSparkle* TouchSparkle::Place(engine::Vec3 worldPosition) {
    TouchSparkle* sparkle = GetState().Pool.Take();
    if (sparkle != nullptr) {
        sparkle->GetNode().SetWorldPosition({worldPosition.x, worldPosition.y, Z});
    }
    return sparkle;
}

void TouchSparkle::Show() {
    GetNode().SetActive(true);
    if (Glow != nullptr) {
        // The previous use faded the glow to zero, so a reused sparkle needs its full alpha back
        // before the new fade.
        Glow->Tint.a = 1.f;
        engine::Tweens::Fade(*Glow, 0.f, Duration);
    }
    const auto release = [this] { Release(); };
    engine::Tweens::DelayedCall(GetWorld().Tweens(), Duration, release).SetLink(*this);
}

void TouchSparkle::Release() {
    engine::Node& node = GetNode();
    node.SetActive(false);
    // Undoes the scale set by CreateAtWorld; otherwise a later CreateAtCanvas, which sets none,
    // would show the sparkle at that size.
    node.LocalScale = {REST_SCALE, REST_SCALE, REST_SCALE};
    GetState().Pool.Return(*this);
}

} // namespace tenfold
