#pragma once

#include "engine/core/Vector.h"

namespace tenfold {

// The sparkle where a touch begins.
class TouchFeedbackParticle {
public:
    // `position` is a canvas (screen) position.
    static void Create(engine::Vec2 position);
};

} // namespace tenfold
