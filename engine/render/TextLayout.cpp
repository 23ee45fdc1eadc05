/*
 * Decodes UTF-8 and places the characters of one line side by side as boxes. LayOut draws code
 * points from NextCodePoint, adds up their advances, then shifts the whole line for its alignment;
 * the renderer overload supplies the weight from DrawsBold.
 */
#include "engine/render/TextLayout.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

} // namespace

// The lead byte gives the sequence length and its first bits, and each continuation byte adds six
// more. For C3 A9, 0xC3 leaves 3, and 3 * 64 + 0x29 gives 233, U+00E9. Length 0 marks a byte that
// cannot start a sequence.
char32_t TextLayout::NextCodePoint(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    char32_t value = lead;
    if (lead >= 0xF0u && lead < 0xF8u) {
        length = 4;
        value = lead & 0x07u;
    } else if (lead >= 0xE0u) {
        length = lead < 0xF0u ? 3 : 0;
        value = lead & 0x0Fu;
    } else if (lead >= 0xC2u) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0x80u) {
        length = 0;
    }
    if (length == 0 || at + length > text.size()) {
        ++at;
        return lead < 0x80u ? value : REPLACEMENT;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) {
            // Moves one byte only, so the byte that broke the sequence is read afresh: C3 41 gives
            // U+FFFD, then 'A'.
            ++at;
            return REPLACEMENT;
        }
        value = (value << 6) | (byte & 0x3Fu);
    }
    at += length;
    return value;
}

void TextLayout::LayOut(std::string_view text, float size, bool bold, TextAlign align,
                        const ITextMeasure& measure, std::vector<GlyphBox>& out) {
    out.clear();
    float pen = 0.f;
    for (size_t at = 0; at < text.size();) {
        const char32_t character = NextCodePoint(text, at);
        const float advance = measure.Advance(character, size, bold);
        out.push_back({pen, pen + advance});
        pen += advance;
    }
    // The shift needs the full width, hence the second pass. Advances 1 and 3 give boxes 0 to 1
    // and 1 to 4; centred, they become -2 to -1 and -1 to 2.
    const float shift = align == TextAlign::Left ? 0.f : align == TextAlign::Right ? -pen : -pen * 0.5f;
    for (GlyphBox& box : out) {
        box.Left += shift;
        box.Right += shift;
    }
}

void TextLayout::LayOut(const TextRenderer& text, const ITextMeasure& measure, std::vector<GlyphBox>& out) {
    LayOut(text.Text, text.FontSize, DrawsBold(text), text.Align, measure, out);
}

// Looks from the text's own node up to the root; a disabled canvas is passed over and the search
// goes on above it.
bool TextLayout::DrawsBold(const TextRenderer& text) {
    for (const Node* node = &text.GetNode(); node != nullptr; node = node->Parent()) {
        const Canvas* canvas = node->GetComponent<Canvas>();
        if (canvas != nullptr && canvas->Enabled()) {
            return false;
        }
    }
    return true;
}

} // namespace engine
