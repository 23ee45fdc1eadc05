#pragma once

#include "engine/core/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

// A canvas image (reference pixels) with a fill amount in [0, 1] for bars and radial timers. Without a
// sprite it draws its shape: a rectangle, a rounded rectangle, a circle, a ring or a shadow (see
// SpriteShape); a radial fill of a ring is an arc, clockwise from twelve o'clock.
class Image : public Component {
public:
    std::string Sprite;
    SpriteShape Shape = SpriteShape::Rect;
    Vec2 Size{100.f, 100.f};
    float CornerRadius = 0.f;
    float RingWidth = 0.f;
    float ShadowBlur = 0.f;
    Color Tint = Color::White();
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1.f;
};

} // namespace engine
