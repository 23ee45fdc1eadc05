#include "engine/backend/sdl/SdlTestSupport.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

using sdltest::BACKGROUND;
using sdltest::Near;

// Text placed character by character, drawn by the software renderer on a quarter-size canvas.
class GlyphTextTest : public sdltest::SceneTest {
protected:
    struct Ink {
        int Count = 0;
        Vec2 Min{1e9f, 1e9f};
        Vec2 Max{-1e9f, -1e9f};
        float Width() const { return Max.x - Min.x; }
        float Height() const { return Max.y - Min.y; }
    };

    TextRenderer& AddCanvasText(const std::string& content, float size) {
        Node& canvas = AddCanvas();
        Node& node = _world.CreateNode("Text", &canvas);
        node.LocalPosition = {540.f, 960.f, 0.f};
        auto& text = node.AddComponent<TextRenderer>();
        text.Text = content;
        text.FontSize = size;
        return text;
    }

    // The ink in a box of canvas pixels, sampled every 2 canvas pixels.
    Ink InkIn(Vec2 min, Vec2 max) const {
        Ink ink;
        for (float y = min.y; y <= max.y; y += 2.f) {
            for (float x = min.x; x <= max.x; x += 2.f) {
                if (Near(AtCanvas({x, y}), BACKGROUND, 24)) {
                    continue;
                }
                ++ink.Count;
                ink.Min = {std::min(ink.Min.x, x), std::min(ink.Min.y, y)};
                ink.Max = {std::max(ink.Max.x, x), std::max(ink.Max.y, y)};
            }
        }
        return ink;
    }
};

TEST_P(GlyphTextTest, TheMeasureGivesTheFontsAdvancesAtAnySize) {
    ASSERT_TRUE(_target.Renderer().HasText()) << "DejaVu fonts are installed with fonts-dejavu-core";
    const ITextMeasure& measure = _target.Renderer().TextMeasure();
    EXPECT_GT(measure.Advance(U'W', 1.f, false), 1.5f * measure.Advance(U'i', 1.f, false));
    // Numbers and titles are set in their own (rounded) face.
    EXPECT_NE(measure.Advance(U'8', 1.f, true), measure.Advance(U'8', 1.f, false));
    EXPECT_NEAR(measure.Advance(U'8', 90.f, false), 90.f * measure.Advance(U'8', 1.f, false), 1e-3f);
    // DejaVu Sans digits are 0.636 of the size wide.
    EXPECT_NEAR(measure.Advance(U'5', 100.f, false), 63.6f, 1.f);
}

TEST_P(GlyphTextTest, CharactersPlacedOneByOneLandWhereTheLayoutPutsThem) {
    ASSERT_TRUE(_target.Renderer().HasText());
    TextRenderer& text = AddCanvasText("HH", 160.f);
    std::vector<GlyphBox> boxes;
    TextLayout::LayOut(text, _target.Renderer().TextMeasure(), boxes);
    ASSERT_EQ(boxes.size(), 2u);

    text.Glyphs.assign(2, GlyphPlacement{});
    Draw();
    const Ink left = InkIn({540.f + boxes[0].Left, 860.f}, {540.f + boxes[0].Right, 1060.f});
    const Ink right = InkIn({540.f + boxes[1].Left, 860.f}, {540.f + boxes[1].Right, 1060.f});
    EXPECT_GT(left.Count, 20);
    EXPECT_GT(right.Count, 20);
    // Each H sits inside its own advance, centred on its middle.
    EXPECT_NEAR((left.Min.x + left.Max.x) * 0.5f, 540.f + boxes[0].Middle(), 12.f);
    EXPECT_NEAR((right.Min.x + right.Max.x) * 0.5f, 540.f + boxes[1].Middle(), 12.f);
}

TEST_P(GlyphTextTest, AnOffsetLiftsOneCharacterAndARotationTurnsIt) {
    ASSERT_TRUE(_target.Renderer().HasText());
    TextRenderer& text = AddCanvasText("-I-", 160.f);
    text.Glyphs.assign(3, GlyphPlacement{});
    Draw();
    const Ink still = InkIn({380.f, 700.f}, {700.f, 1200.f});
    const Ink firstDash = InkIn({380.f, 880.f}, {500.f, 1040.f});

    // Canvas text units are canvas pixels; +y is up on screen.
    text.Glyphs[1].Offset = {0.f, 200.f};
    text.Glyphs[0].Rotation = 90.f;
    Draw();
    const Ink lifted = InkIn({500.f, 650.f}, {580.f, 850.f});
    const Ink turnedDash = InkIn({380.f, 840.f}, {500.f, 1080.f});
    EXPECT_GT(lifted.Count, 10) << "the I is drawn 200 canvas pixels higher";
    EXPECT_LT(InkIn({500.f, 880.f}, {580.f, 1040.f}).Count, still.Count / 10);
    // The dash stands upright after a quarter turn.
    EXPECT_GT(firstDash.Width(), 2.f * firstDash.Height());
    EXPECT_GT(turnedDash.Height(), 2.f * turnedDash.Width());
}

TEST_P(GlyphTextTest, CharactersWithoutPlacementKeepTheirPlace) {
    ASSERT_TRUE(_target.Renderer().HasText());
    TextRenderer& text = AddCanvasText("II", 160.f);
    Draw();
    const Ink runs = InkIn({380.f, 700.f}, {700.f, 1200.f});
    // Only the first character is placed (on its place); the second keeps its own.
    text.Glyphs.assign(1, GlyphPlacement{});
    Draw();
    const Ink glyphs = InkIn({380.f, 700.f}, {700.f, 1200.f});
    EXPECT_NEAR(glyphs.Count, runs.Count, runs.Count / 5);
    EXPECT_NEAR(glyphs.Min.x, runs.Min.x, 8.f);
    EXPECT_NEAR(glyphs.Max.x, runs.Max.x, 8.f);
}

INSTANTIATE_TEST_SUITE_P(Paths, GlyphTextTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "Triangles" : "FillsAndBlits";
                         });

} // namespace
} // namespace engine
