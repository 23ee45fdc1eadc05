#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A piece of text with one size (in the text's own units) and weight.
struct TextSpan {
    std::string Text;
    float Size = 0.f;
    bool Bold = false;
};

struct TextLine {
    std::vector<TextSpan> Spans;
    // The size in force on the line, so that an empty line still takes its height.
    float Size = 0.f;
};

// Splits text into lines of spans. Understands <size=N> (N in the text's units), <size=N%> (of the base
// size), </size> (back to the size before), <b> and </b>; a tag it does not know, or one that does not
// parse, stays in the text as written.
std::vector<TextLine> ParseRichText(std::string_view text, float baseSize, bool baseBold);

} // namespace engine
