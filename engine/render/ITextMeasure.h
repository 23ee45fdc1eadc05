#pragma once

namespace engine {

// How far the pen moves past each character, for laying text out where the renderer is not (per-glyph
// effects in game code). A backend with fonts gives the real advances; otherwise an estimate stands in.
class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;

    // The advance of one character (a Unicode code point) at this size, in the size's units.
    virtual float Advance(char32_t character, float size, bool bold) const = 0;
};

} // namespace engine
