/*
 * Checks how the 1080 by 1920 canvas is fitted into an output of another shape: scaled by one
 * factor, centred, with bars filling what is left. Two tests work on the numbers alone, the fit
 * itself and the mapping of points to the canvas and back. The other two draw a world offscreen
 * and read pixels from the bars and the canvas.
 */
#include "engine/backend/sdl/SdlTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using sdltest::BACKGROUND;
using sdltest::BARS;
using sdltest::Near;

TEST(LetterboxTest, TheCanvasKeepsItsShapeCentredInAnyArea) {
    struct Case {
        float width;
        float height;
        float scale;
        Vec2 offset;
    };
    // The scale is the smaller of width / 1080 and height / 1920. For 1920 by 1080 that is 0.5625,
    // so the canvas is 607.5 wide and (1920 - 607.5) / 2 = 656.25 is left on each side. An area
    // without width gives zero for the scale and for both offsets.
    const Case cases[] = {
        {1080.f, 1920.f, 1.f, {0.f, 0.f}},
        {540.f, 960.f, 0.5f, {0.f, 0.f}},
        {1920.f, 1080.f, 0.5625f, {656.25f, 0.f}}, // landscape: bars left and right
        {1080.f, 2400.f, 1.f, {0.f, 240.f}},       // taller than 9:16: bars above and below
        {0.f, 960.f, 0.f, {0.f, 0.f}},             // a minimised window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const Letterbox box = Letterbox::Fit(c.width, c.height);
        EXPECT_FLOAT_EQ(box.Scale, c.scale);
        EXPECT_FLOAT_EQ(box.Offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(box.Offset.y, c.offset.y);
    }
}

TEST(LetterboxTest, AWindowPointMapsToTheCanvasPointUnderIt) {
    struct Case {
        Vec2 window;
        Vec2 point;
        Vec2 canvas;
    };
    // A canvas point is (point - offset) / scale, so x 100 in landscape gives (100 - 656.25) /
    // 0.5625 = -988.89. It is not clamped to the canvas; otherwise a point in a bar could not be
    // mapped back to where it came from.
    const Case cases[] = {
        {{540.f, 960.f}, {270.f, 480.f}, {540.f, 960.f}},
        {{540.f, 960.f}, {0.f, 0.f}, {0.f, 0.f}},
        {{1920.f, 1080.f}, {960.f, 540.f}, {540.f, 960.f}},
        {{1920.f, 1080.f}, {656.25f, 0.f}, {0.f, 0.f}}, // the canvas's top-left corner
        {{1920.f, 1080.f}, {656.25f + 607.5f, 1080.f}, {1080.f, 1920.f}},
        {{1920.f, 1080.f}, {100.f, 540.f}, {-988.8889f, 960.f}}, // in the bar: off the canvas
        {{1080.f, 2400.f}, {540.f, 240.f}, {540.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.point.x << "," << c.point.y << " in " << c.window.x << "x" << c.window.y);
        const Letterbox box = Letterbox::Fit(c.window.x, c.window.y);
        const Vec2 canvas = box.ToCanvas(c.point);
        EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3f);
        EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3f);
        const Vec2 back = box.ToArea(canvas);
        EXPECT_NEAR(back.x, c.point.x, 1e-3f);
        EXPECT_NEAR(back.y, c.point.y, 1e-3f);
    }
}

TEST(LetterboxTest, WideOutputsGetBarsBesideTheCanvas) {
    struct Case {
        int width;
        int height;
        Vec2 barPoint;
    };
    const Case cases[] = {
        {480, 270, {20.f, 135.f}}, // 16:9
        {480, 270, {460.f, 10.f}},
        {640, 360, {100.f, 300.f}}, // 16:9 again, larger
        {300, 800, {150.f, 10.f}},  // taller than 9:16: bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        World world;
        OffscreenRenderer target(c.width, c.height, sdltest::TestOptions());
        ASSERT_TRUE(target.IsValid());
        target.Draw(world);
        EXPECT_TRUE(
            Near(target.PixelAt(static_cast<int>(c.barPoint.x), static_cast<int>(c.barPoint.y)), BARS));
        EXPECT_TRUE(Near(target.PixelAt(c.width / 2, c.height / 2), BACKGROUND));
        const Letterbox::PixelRect rect =
            Letterbox::Fit(static_cast<float>(c.width), static_cast<float>(c.height)).CanvasRect();
        // The tolerance leaves room for whole pixels: at 480 by 270 the exact width is 151.875,
        // and both 151 / 270 and 152 / 270 are within 0.01 of 0.5625.
        EXPECT_NEAR(static_cast<float>(rect.Width) / static_cast<float>(rect.Height), 9.f / 16.f, 0.01f);
    }
}

TEST(LetterboxTest, WorldObjectsDoNotSpillIntoTheBars) {
    World world;
    Node& node = world.CreateNode("Wide");
    auto& sprite = node.AddComponent<SpriteRenderer>();
    sprite.Shape = SpriteShape::Rect;
    sprite.Size = {100.f, 1.f};
    sprite.Tint = sdltest::RED;
    OffscreenRenderer target(480, 270, sdltest::TestOptions());
    // The canvas covers about x 164 to 316 of this output, so pixel 240 is on the sprite and pixel
    // 20 is in the left bar, which must keep its colour however wide the sprite is.
    target.Draw(world);
    EXPECT_TRUE(Near(target.PixelAt(240, 135), sdltest::RED));
    EXPECT_TRUE(Near(target.PixelAt(20, 135), BARS));
}

} // namespace
} // namespace engine
