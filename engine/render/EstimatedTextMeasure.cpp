/*
 * Picks a width share for each character by fixed tests and scales it by the font size, with no
 * state between calls.
 */
#include "engine/render/EstimatedTextMeasure.h"

#include <string_view>

namespace engine {

namespace {

// Shares of the font size, from DejaVu Sans (regular); bold runs about 9% wider.
constexpr float SPACE = 0.32f;
constexpr float THIN = 0.3f;
constexpr float DIGIT = 0.64f;
constexpr float CAPITAL = 0.72f;
constexpr float OTHER = 0.6f;
constexpr float BOLD_WIDENING = 1.09f;
constexpr std::u32string_view THIN_CHARACTERS = U"!.,:;'|il";

float Share(char32_t character) {
    if (character == U' ') {
        return SPACE;
    }
    if (THIN_CHARACTERS.find(character) != std::u32string_view::npos) {
        return THIN;
    }
    if (character >= U'0' && character <= U'9') {
        return DIGIT;
    }
    if (character >= U'A' && character <= U'Z') {
        return CAPITAL;
    }
    // Lowercase, other punctuation and everything beyond ASCII end here: É counts 0.6, not 0.72.
    return OTHER;
}

} // namespace

// A bold A at size 100 advances 0.72 * 100 * 1.09 = 78.48; spaces widen in bold too.
float EstimatedTextMeasure::Advance(char32_t character, float size, bool bold) const {
    return Share(character) * size * (bold ? BOLD_WIDENING : 1.f);
}

} // namespace engine
