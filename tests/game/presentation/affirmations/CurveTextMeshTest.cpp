/*
 * Checks how text is bent along a curve. Bend is tested first as plain arithmetic: from the text's
 * extent, a character's middle, a curve and a scale it gives a lift and an angle in degrees. The
 * component tests then run it on a real text renderer and watch the glyph list, which is rebuilt
 * on enabling and every 0.1 s while the node is active.
 */
#include "game/presentation/affirmations/CurveTextMesh.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace tenfold {
namespace {

using Bend = CurveTextMesh::GlyphBend;

// Bend gives its angles in degrees, while std::atan returns radians.
float Degrees(float radians) {
    return radians * 180.f / std::numbers::pi_v<float>;
}

TEST(CurveTextMeshBend, EachCharacterTakesTheCurvesHeightAndSlopeAtItsShareOfTheWidth) {
    const engine::AnimationCurve flat = engine::AnimationCurve::Constant(0.5f);
    const engine::AnimationCurve rising = engine::AnimationCurve::Line(0.f, 1.f);
    const engine::AnimationCurve falling = engine::AnimationCurve::Line(1.f, 0.f);
    const engine::AnimationCurve wave = CurveTextMesh::DefaultCurve();
    struct Case {
        const char* Name;
        const engine::AnimationCurve* Curve;
        float MinX;
        float MaxX;
        // The character's middle, on the same axis as MinX and MaxX. Its share of the width is
        // (Middle - MinX) / (MaxX - MinX), where the curve is read.
        float Middle;
        float Scale;
        Bend Expected;
    };
    // Over a width w a rising line of height s climbs s per w: the slope's angle is atan(s / w).
    const float up = Degrees(std::atan(2.f / 4.f));
    // For the rising line at a quarter, the share is (-1 + 2) / 4 = 0.25 and the lift 0.25 x 2 =
    // 0.5. The falling line at 1 is read at 0.75, where it has the same height, but its slope of
    // -26.6 degrees is given as 333.4. At the right end and past the left one the expected slope
    // is level, and a width of zero gives no bend at all.
    const Case cases[] = {
        {"flat: lifted, level (taken as 360)", &flat, -2.f, 2.f, 0.f, 2.f, {1.f, 360.f}},
        {"rising at a quarter", &rising, -2.f, 2.f, -1.f, 2.f, {0.5f, up}},
        {"rising at the right end", &rising, 0.f, 4.f, 4.f, 2.f, {2.f, 360.f}},
        {"falling turns clockwise", &falling, -2.f, 2.f, 1.f, 2.f, {0.5f, 360.f - up}},
        {"past the left end holds the end", &rising, -2.f, 2.f, -3.f, 2.f, {0.f, 360.f}},
        {"wave crest", &wave, 0.f, 1.f, 0.25f, 0.1f, {0.2f, 360.f}},
        {"wave trough: climbing out of it", &wave, 0.f, 1.f, 0.5f, 0.1f, {0.f, 0.f}},
        {"no width", &rising, 1.f, 1.f, 1.f, 3.f, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Bend bend = CurveTextMesh::Bend(c.MinX, c.MaxX, c.Middle, *c.Curve, c.Scale);
        EXPECT_NEAR(bend.Lift, c.Expected.Lift, 1e-3f);
        // The difference is not wrapped around, so 0 and 360 count as different results here
        // although they look the same on screen.
        EXPECT_NEAR(bend.Angle, c.Expected.Angle, 0.3f);
    }
}

// The points are read at 0.12 and 0.38 of the width, on either side of the crest at 0.25 and
// before the trough at 0.5.
TEST(CurveTextMeshBend, TheWaveClimbsThenFallsBetweenItsCrests) {
    const engine::AnimationCurve wave = CurveTextMesh::DefaultCurve();
    const Bend climbing = CurveTextMesh::Bend(0.f, 10.f, 1.2f, wave, 1.f);
    const Bend falling = CurveTextMesh::Bend(0.f, 10.f, 3.8f, wave, 1.f);
    EXPECT_GT(climbing.Angle, 0.f);
    EXPECT_LT(climbing.Angle, 90.f) << "counter-clockwise on the way up";
    EXPECT_GT(climbing.Lift, 0.f);
    EXPECT_GT(falling.Angle, 270.f);
    EXPECT_LT(falling.Angle, 360.f) << "clockwise on the way down";
}

// The order of the members matters: the runner and the node are both made from the world, so it
// has to be declared first.
class CurveTextMeshTest : public ::testing::Test {
protected:
    engine::World world;
    engine::HeadlessRunner runner{world};
    engine::Node& node = world.CreateNode("Praise");
};

TEST_F(CurveTextMeshTest, EveryCharacterIsBentWhenEnabledAndAgainEveryTenthOfASecond) {
    // The node stays inactive while text and curve are set up, so that enabling it bends the final
    // text with the final curve.
    node.SetActive(false);
    auto& text = node.AddComponent<engine::TextRenderer>();
    text.Text = "Great";
    text.FontSize = 1.f;
    auto& curve = node.AddComponent<CurveTextMesh>();
    curve.VertexCurve = engine::AnimationCurve::Line(0.f, 1.f);
    curve.CurveScale = 0.5f;
    node.SetActive(true);
    ASSERT_EQ(text.Glyphs.size(), 5u) << "bent at once when enabled";
    for (size_t i = 1; i < text.Glyphs.size(); ++i) {
        EXPECT_GT(text.Glyphs[i].Offset.y, text.Glyphs[i - 1].Offset.y) << "lifted along the rising line";
        EXPECT_EQ(text.Glyphs[i].Offset.x, 0.f);
        EXPECT_NEAR(text.Glyphs[i].Rotation, text.Glyphs[0].Rotation, 1e-2f) << "one slope all along";
    }
    EXPECT_GT(text.Glyphs[0].Rotation, 0.f);

    // New text alone does not touch the glyphs. 0.1 s is 6 frames, so after 5 the old count of 5
    // still stands and the sixth step brings 8.
    text.Text = "Awesome!";
    runner.Steps(5);
    EXPECT_EQ(text.Glyphs.size(), 5u);
    runner.Step();
    EXPECT_EQ(text.Glyphs.size(), 8u) << "laid out again 0.1 s later";

    node.SetActive(false);
    text.Text = "Nice";
    // Twelve frames are two full intervals, spent inactive. The new text is then bent by the
    // enabling itself, without waiting for another interval.
    runner.Steps(12);
    node.SetActive(true);
    EXPECT_EQ(text.Glyphs.size(), 4u) << "enabling again starts over at once";
}

} // namespace
} // namespace tenfold
