#pragma once

#include "engine/core/Vector.h"
#include "engine/render/GlyphPlacement.h"
#include "engine/render/TextFit.h"
#include "engine/render/TextFitCache.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAlign { Left, Center, Right };

// Which face a text is set in. Auto: bold in the world (mostly numbers on blocks, which read better heavy),
// regular on a canvas.
enum class FontWeight { Auto, Regular, Bold };

// World or canvas text; the text may carry <size=N> tags that change the size of what follows.
class TextRenderer : public Component {
public:
    std::string Text;
    float FontSize = 0.5f;
    Color Tint = Color::White();
    TextAlign Align = TextAlign::Center;
    int SortingLayer = 0;
    int SortingOrder = 0;
    // Per character (code point; rich-text tags and line breaks do not count), in order: where it sits
    // apart from its place in the line. Characters past the end keep their place. Empty: the text is drawn
    // in whole runs, which is cheaper; with placements every character is drawn on its own.
    std::vector<GlyphPlacement> Glyphs;
    // The box the text must stay inside (its units, centred on the node as the alignment puts it) and how
    // it gets there; a box with no width leaves the text as written.
    Vec2 FitBox{0.f, 0.f};
    TextFitMode Fit = TextFitMode::None;
    float MinFontSize = 0.f;
    FontWeight Weight = FontWeight::Auto;
    // The last fit, so that a text drawn unchanged costs no measuring (filled where it is drawn).
    mutable TextFitCache FitCache;

    bool IsBold(bool onCanvas) const {
        return Weight == FontWeight::Bold || (Weight == FontWeight::Auto && !onCanvas);
    }
};

} // namespace engine
