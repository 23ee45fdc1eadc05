/*
 * Lays short texts out with a measure of fixed, easily added widths and compares the resulting
 * boxes with hand-computed positions. Text is decoded from UTF-8 one code point at a time, each
 * one takes its advance from the measure, and the finished line is shifted by its alignment.
 * Further tests cover the weight chosen for a TextRenderer and which measure a World hands out.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/EstimatedTextMeasure.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Half the size per character, a whole size for 'W'; bold twice as wide.
class FixedMeasure final : public ITextMeasure {
public:
    // At size 2 an 'a' advances by 1, a 'W' by 2 and a bold 'a' by 2, values a float holds
    // exactly, so the tests can compare edges with plain equality.
    float Advance(char32_t character, float size, bool bold) const override {
        return size * (character == U'W' ? 1.f : 0.5f) * (bold ? 2.f : 1.f);
    }
};

// Pairs can be compared and printed by gtest as they are, so a whole layout is checked with one
// EXPECT_EQ.
std::vector<std::pair<float, float>> Boxes(const std::vector<GlyphBox>& boxes) {
    std::vector<std::pair<float, float>> out;
    for (const GlyphBox& box : boxes) {
        out.emplace_back(box.Left, box.Right);
    }
    return out;
}

TEST(TextLayout, CharactersFollowEachOtherAndTheLineIsAlignedOnTheOrigin) {
    using Spans = std::vector<std::pair<float, float>>;
    struct Case {
        const char* name;
        std::string text;
        TextAlign align;
        Spans expected;
    };
    // At size 2 "aWa" is 1 + 2 + 1 = 4 wide: centred it starts at -2, left-aligned at 0 and
    // right-aligned at -4, where it ends on the origin.
    const Case cases[] = {
        {"centred", "aWa", TextAlign::Center, {{-2.f, -1.f}, {-1.f, 1.f}, {1.f, 2.f}}},
        {"left", "aWa", TextAlign::Left, {{0.f, 1.f}, {1.f, 3.f}, {3.f, 4.f}}},
        {"right", "aWa", TextAlign::Right, {{-4.f, -3.f}, {-3.f, -1.f}, {-1.f, 0.f}}},
        // One box per code point, whatever its length in bytes; a stray byte is one character.
        {"multi-byte",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         TextAlign::Left,
         {{0.f, 1.f}, {1.f, 2.f}, {2.f, 3.f}}},
        {"malformed",
         "a\xFF"
         "a",
         TextAlign::Left,
         {{0.f, 1.f}, {1.f, 2.f}, {2.f, 3.f}}},
        {"empty", "", TextAlign::Center, {}},
    };
    const FixedMeasure measure;
    // The vector is also shared by the cases, so the empty text must drop the three boxes left by
    // the case before it.
    std::vector<GlyphBox> boxes{{9.f, 9.f}}; // cleared first
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout::LayOut(c.text, 2.f, false, c.align, measure, boxes);
        EXPECT_EQ(Boxes(boxes), c.expected);
    }
}

TEST(TextLayout, CodePointsAreDecodedFromUtf8) {
    // Sequences of one, two, three and four bytes, then the first two bytes of a three-byte one.
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xE2\x82";
    std::vector<char32_t> decoded;
    // The loop has no step of its own: NextCodePoint moves `at` forward, and must do so even on
    // malformed bytes or the loop would not end.
    for (size_t at = 0; at < text.size();) {
        decoded.push_back(TextLayout::NextCodePoint(text, at));
    }
    // A sequence cut short reads as one replacement per byte.
    const std::vector<char32_t> expected{U'A', U'\u00E9', U'\u20AC', U'\U0001F600', 0xFFFD, 0xFFFD};
    EXPECT_EQ(decoded, expected);
}

TEST(TextLayout, ARendererIsLaidOutInTheWeightItIsDrawnWith) {
    World world;
    Node& canvas = world.CreateNode("Canvas");
    canvas.AddComponent<Canvas>();
    auto& ui = world.CreateNode("Label", &canvas).AddComponent<TextRenderer>();
    auto& board = world.CreateNode("Number").AddComponent<TextRenderer>();
    // Both get the same text and size; only the canvas above the label differs. Two 'a' of 1 each
    // end at 2, and at 4 when the board's text is laid out bold.
    for (TextRenderer* text : {&ui, &board}) {
        text->Text = "aa";
        text->FontSize = 2.f;
        text->Align = TextAlign::Left;
    }
    const FixedMeasure measure;
    std::vector<GlyphBox> boxes;
    EXPECT_FALSE(TextLayout::DrawsBold(ui));
    TextLayout::LayOut(ui, measure, boxes);
    EXPECT_EQ(boxes.back().Right, 2.f);
    EXPECT_TRUE(TextLayout::DrawsBold(board));
    TextLayout::LayOut(board, measure, boxes);
    EXPECT_EQ(boxes.back().Right, 4.f);
}

TEST(TextLayout, TheWorldEstimatesAdvancesUntilABackendGivesItsFonts) {
    World world;
    const ITextMeasure& estimate = world.TextMeasure();
    EXPECT_GT(estimate.Advance(U'W', 1.f, false), estimate.Advance(U'i', 1.f, false));
    EXPECT_GT(estimate.Advance(U'8', 1.f, true), estimate.Advance(U'8', 1.f, false));
    EXPECT_FLOAT_EQ(estimate.Advance(U'8', 3.f, false), 3.f * estimate.Advance(U'8', 1.f, false));

    const FixedMeasure fonts;
    // The world returns this very object, not a copy. `fonts` is declared after the world and so
    // dies first, and nullptr brings the estimate back before that.
    world.SetTextMeasure(&fonts);
    EXPECT_EQ(&world.TextMeasure(), &fonts);
    world.SetTextMeasure(nullptr);
    EXPECT_EQ(&world.TextMeasure(), &estimate);
}

} // namespace
} // namespace engine
