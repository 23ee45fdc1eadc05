#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

// A canvas image (reference pixels) with a fill amount in [0, 1] for bars and radial timers.
class Image : public Component {
public:
    std::string Sprite;
    Vec2 Size{100.f, 100.f};
    Color Tint = Color::White();
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1.f;
};

} // namespace engine
