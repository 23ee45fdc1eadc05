#pragma once

#include "engine/core/Vector.h"
#include "engine/render/GlyphPlacement.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {

enum class TextAlign { Left, Center, Right };

// World or canvas text; the text may carry <size=N> tags that change the size of what follows.
class TextRenderer : public Component {
public:
    std::string Text;
    float FontSize = 0.5f;
    Color Tint = Color::White();
    TextAlign Align = TextAlign::Center;
    // The heavy face; world text (the numbers on blocks) is always drawn heavy.
    bool Bold = false;
    int SortingLayer = 0;
    int SortingOrder = 0;
    // Per character (code point; rich-text tags and line breaks do not count), in order: where it sits
    // apart from its place in the line. Characters past the end keep their place. Empty: the text is drawn
    // in whole runs, which is cheaper; with placements every character is drawn on its own.
    std::vector<GlyphPlacement> Glyphs;
};

} // namespace engine
