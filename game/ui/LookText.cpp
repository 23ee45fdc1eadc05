/*
 * Applies the game's type rules to text renderers: weight, smallest size and fit box. Its setters
 * return the same renderer, so calls can be chained. Size and content are read at the moment of
 * the call, so set them first; a later change of text does not pick the weight again.
 */
#include "game/ui/LookText.h"

#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "game/config/Look.h"

#include <algorithm>

namespace tenfold {

namespace {

// Arrows, shapes, stars, dingbats and on: past what a Latin text face carries.
constexpr char32_t FIRST_SYMBOL = 0x2190;

} // namespace

engine::TextRenderer& LookText::Apply(engine::TextRenderer& text) {
    text.MinFontSize = MinSize(text.FontSize);
    // A weight chosen earlier, for example by Bold, is kept; Auto alone is replaced.
    if (text.Weight == engine::FontWeight::Auto) {
        const bool heavy = text.FontSize >= Look::Type::HEADING && !HasSymbol(text.Text);
        text.Weight = heavy ? engine::FontWeight::Bold : engine::FontWeight::Regular;
    }
    return text;
}

engine::TextRenderer& LookText::Bold(engine::TextRenderer& text) {
    text.Weight = HasSymbol(text.Text) ? engine::FontWeight::Regular : engine::FontWeight::Bold;
    return text;
}

engine::TextRenderer& LookText::Box(engine::TextRenderer& text, engine::Vec2 box, engine::TextFitMode mode) {
    text.FitBox = box;
    text.Fit = mode;
    text.MinFontSize = MinSize(text.FontSize);
    return text;
}

float LookText::MinSize(float size) {
    // The outer min matters for designs already below MIN_READABLE: they keep their own size
    // instead of getting a minimum above it.
    return std::min(size, std::max(size * Look::Type::MIN_SHRINK, Look::Type::MIN_READABLE));
}

bool LookText::HasSymbol(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        // NextCodePoint moves `at` forward, which is why the loop has no step of its own. A star
        // (U+2605) is past the limit, while an accented é (U+00E9) is not.
        if (engine::TextLayout::NextCodePoint(text, at) >= FIRST_SYMBOL) {
            return true;
        }
    }
    return false;
}

} // namespace tenfold
