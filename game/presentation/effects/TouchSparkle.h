#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
} // namespace engine

namespace tenfold {

// The sparkle shown where a touch begins (TouchFeedbackParticle is its entry point). Pooled under its own
// "AffirmationPooler" object, in front of everything.
class TouchSparkle : public engine::Component {
public:
    static constexpr float Z = 500.f;
    // The scale a sparkle rests at in the pool.
    static constexpr float REST_SCALE = 0.12f;

    float Duration = 1.f;
    // Fades out over the sparkle's life; may be null.
    engine::SpriteRenderer* Glow = nullptr;

    // At a canvas (screen) position, converted through the world camera.
    static void CreateAtCanvas(engine::Vec2 canvasPosition);
    // At a world position with a uniform scale.
    static void CreateAtWorld(engine::Vec3 worldPosition, float scale);

private:
    static TouchSparkle* Place(engine::Vec3 worldPosition);
    void Show();
    void Release();
};

} // namespace tenfold
