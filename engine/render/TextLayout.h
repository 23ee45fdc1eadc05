#pragma once

#include "engine/render/ITextMeasure.h"
#include "engine/render/TextRenderer.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// One character's advance on its line, in the text's units, x growing to the right: from Left to Right
// on the baseline (y = 0).
struct GlyphBox {
    float Left = 0.f;
    float Right = 0.f;

    float Middle() const { return (Left + Right) * 0.5f; }
};

// Lays a one-line plain text out as the renderer places its characters: advance after advance, the line
// aligned on the node's origin as TextAlign says. Rich-text tags and line breaks are not understood here.
class TextLayout {
public:
    // One box per code point of `text`, into `out` (cleared first; its storage is reused).
    static void LayOut(std::string_view text, float size, bool bold, TextAlign align,
                       const ITextMeasure& measure, std::vector<GlyphBox>& out);
    // The text of a renderer, in the weight it is drawn with.
    static void LayOut(const TextRenderer& text, const ITextMeasure& measure, std::vector<GlyphBox>& out);
    // World text is drawn bold (mostly short numbers on blocks, which read better heavy), canvas text
    // regular.
    static bool DrawsBold(const TextRenderer& text);

    // The code point that starts at byte `at`, moving `at` past it. A malformed byte reads as U+FFFD and is
    // skipped alone. `at` must be before the end.
    static char32_t NextCodePoint(std::string_view text, size_t& at);
};

} // namespace engine
