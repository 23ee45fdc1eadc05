#pragma once

#include "engine/core/Vector.h"
#include "engine/render/ITextMeasure.h"

#include <string>
#include <string_view>

namespace engine {

// How a text meets its box: drawn as it is, shrunk to fit its width (and height), or wrapped at spaces
// into lines and shrunk until the lines fit.
enum class TextFitMode { None, Shrink, Wrap };

struct FittedText {
    std::string Text;  // with the line breaks a wrap put in
    float Size = 0.f;  // the size it is drawn at
    float Width = 0.f; // of the widest line
    float Height = 0.f;
    bool Fits = true; // false when even the smallest allowed size overflows the box
};

class TextFit {
public:
    static constexpr float LINE_HEIGHT = 1.2f;
    // A text given a box by default shrinks no further than this share of its size.
    static constexpr float MIN_SHRINK = 0.6f;

    // Fits one plain or rich text (tags are not measured) of `size` into `box` (its width and height in the
    // text's units); never below `minSize`. A box with no width leaves the text as it is.
    static FittedText Fit(std::string_view text, float size, bool bold, Vec2 box, TextFitMode mode,
                          float minSize, const ITextMeasure& measure);
    // Width of the widest line (split at '\n') and the line count.
    static float Width(std::string_view text, float size, bool bold, const ITextMeasure& measure,
                       int* lines = nullptr);
};

} // namespace engine
