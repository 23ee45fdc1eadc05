#pragma once

#include "engine/core/Vector.h"

#include <string>

namespace tenfold {

// The look of one number: an optional face sprite, the colours of the block's layers, the digit's colour
// and the second cue that tells numbers a lap of hues apart.
struct BlockStyleInfo {
    std::string Sprite;
    engine::Color DepthColor = engine::Color::White();
    engine::Color BlockColor = engine::Color::White();
    engine::Color ShadowColor = engine::Color::White();
    engine::Color GlowColor = engine::Color::White();
    // Chosen per face for contrast (white or dark ink); stack pips take it too.
    engine::Color DigitColor = engine::Color::Black();
    // The second cue, drawn in the digit's colour: an inner ring (0 none, 1 thin, 2 heavy) and a pair of
    // dots in the face's right corners.
    int CueRing = 0;
    bool CueDots = false;
};

} // namespace tenfold
