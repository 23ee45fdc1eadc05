#pragma once

#include "engine/core/Vector.h"

namespace engine {

// Where one character of a text sits apart from its place in the line: turned by Rotation degrees
// (counter-clockwise as seen on screen) about the middle of its advance on the baseline, then moved by
// Offset, in the text's own units with +y up on screen.
struct GlyphPlacement {
    Vec2 Offset;
    float Rotation = 0.f;

    constexpr bool operator==(const GlyphPlacement&) const = default;
};

} // namespace engine
