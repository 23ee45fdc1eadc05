#pragma once

#include "engine/core/Vector.h"
#include "engine/render/TextFit.h"

#include <string_view>

namespace engine {
class TextRenderer;
}

namespace tenfold {

// Sets a canvas text in the look's type (docs/look.md): titles, headings and numbers (the heading step
// and up) in the heavy rounded face, the rest regular, and never shrunk below the readable size.
class LookText {
public:
    // Weight by the type scale and the smallest size the look allows; keeps the box the text has.
    static engine::TextRenderer& Apply(engine::TextRenderer& text);
    // In the heavy face whatever its size (button labels, numbers on badges).
    static engine::TextRenderer& Bold(engine::TextRenderer& text);
    // A box of its own, and how the text meets it.
    static engine::TextRenderer& Box(engine::TextRenderer& text, engine::Vec2 box,
                                     engine::TextFitMode mode = engine::TextFitMode::Shrink);
    // The smallest a text of this design size is drawn: MIN_SHRINK of it, never under MIN_READABLE (nor
    // above the design size itself).
    static float MinSize(float size);
    // The rounded face has no symbols (the play triangle, stars, ticks); a text with one stays regular, in
    // DejaVu Sans, which has them.
    static bool HasSymbol(std::string_view text);
};

} // namespace tenfold
