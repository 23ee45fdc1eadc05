#pragma once

#include "engine/core/Vector.h"

#include <string>

namespace tenfold {

// The look of one number: an optional face sprite and the colours of the block's layers.
struct BlockStyleInfo {
    std::string Sprite;
    engine::Color DepthColor = engine::Color::White();
    engine::Color BlockColor = engine::Color::White();
    engine::Color ShadowColor = engine::Color::White();
    engine::Color GlowColor = engine::Color::White();
};

} // namespace tenfold
