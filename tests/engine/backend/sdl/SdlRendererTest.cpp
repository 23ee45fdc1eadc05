/*
 * Draws small scenes offscreen and reads pixels back to check what the SDL renderer shows:
 * placement, sorting, visibility, alpha, fills, text, lines, particles, clips and shapes. The
 * usual test sets up nodes in the fixture's world, calls Draw and only then probes, because the
 * probes read the frame drawn last. Probe points are given in world units or canvas pixels, and
 * colours are compared with a tolerance. The whole suite runs twice, once for each value of a bool
 * parameter, and both drawing paths have to meet the same expectations. The two tests about
 * missing fonts build a target of their own with other options.
 */
#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/SdlTestSupport.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/render/ClipRect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using sdltest::BACKGROUND;
using sdltest::BLUE;
using sdltest::GREEN;
using sdltest::Near;
using sdltest::RED;

class SdlRendererTest : public sdltest::SceneTest {
protected:
    // Pixels on the canvas that are not the background, in a box of canvas pixels around a point.
    int InkAround(Vec2 centre, Vec2 half) const {
        // Samples every fourth canvas pixel, which is one step per output pixel, with both ends of
        // the box included. The result is a number of samples, not an area: a half size of 80 x 80
        // gives 41 x 41 of them. The tolerance of 12 keeps slight colour differences from counting
        // as ink.
        int ink = 0;
        for (float y = centre.y - half.y; y <= centre.y + half.y; y += 4.f) {
            for (float x = centre.x - half.x; x <= centre.x + half.x; x += 4.f) {
                ink += Near(AtCanvas({x, y}), BACKGROUND, 12) ? 0 : 1;
            }
        }
        return ink;
    }
};

TEST_P(SdlRendererTest, ASpriteCoversWhereTheCameraPutsIt) {
    struct Case {
        Vec2 cameraCentre;
        float halfHeight;
        Vec3 position;
    };
    const Case cases[] = {
        {{0.f, 0.f}, 5.f, {0.f, 0.f, 0.f}},
        {{0.f, 0.f}, 5.f, {2.f, 3.f, 0.f}},
        {{3.f, -1.f}, 5.f, {2.5f, -2.f, 0.f}},
        {{0.f, 0.f}, 10.f, {-4.f, 6.f, 0.f}},
    };
    // One sprite serves all cases; camera and node are changed between the draws, so a position
    // kept from an earlier frame would show.
    SpriteRenderer& sprite = AddSprite({}, {1.f, 1.f}, RED);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sprite at " << c.position.x << "," << c.position.y);
        _world.GetCamera().Center = c.cameraCentre;
        _world.GetCamera().HalfHeight = c.halfHeight;
        sprite.GetNode().LocalPosition = c.position;
        Draw();
        EXPECT_TRUE(Near(AtWorld(c.position), RED));
        // Just inside and just outside each edge of the unit square.
        for (const Vec3 direction : {Vec3{1.f, 0.f}, Vec3{-1.f, 0.f}, Vec3{0.f, 1.f}, Vec3{0.f, -1.f}}) {
            // The edge lies 0.5 from the centre, so 0.4 and 0.6 probe a tenth of a unit to either
            // side of it.
            EXPECT_TRUE(Near(AtWorld(c.position + direction * 0.4f), RED));
            EXPECT_TRUE(Near(AtWorld(c.position + direction * 0.6f), BACKGROUND));
        }
    }
}

TEST_P(SdlRendererTest, ScaleAndRotationOfTheNodesAboveApply) {
    Node& parent = _world.CreateNode("Parent");
    parent.LocalPosition = {1.f, 1.f, 0.f};
    parent.LocalScale = {2.f, 2.f, 1.f};
    parent.LocalRotation = 90.f;
    // A bar two units wide and a fifth high, at (0.5, 0) of the parent: after the turn it stands upright
    // at world (1, 2), four units tall.
    AddSprite({0.5f, 0.f, 0.f}, {2.f, 0.2f}, RED, SpriteShape::Rect, &parent);
    // The position (0.5, 0) doubles to (1, 0), turns to (0, 1) and is added to the parent's (1,
    // 1). The bar then covers y 0..4 and, at 0.4 thick, x 0.8..1.2; the probes below stay just
    // inside its ends or clearly outside.
    Draw();
    EXPECT_TRUE(Near(AtWorld({1.f, 2.f}), RED));
    EXPECT_TRUE(Near(AtWorld({1.f, 3.8f}), RED));
    EXPECT_TRUE(Near(AtWorld({1.f, 0.2f}), RED));
    EXPECT_TRUE(Near(AtWorld({1.6f, 2.f}), BACKGROUND));
    EXPECT_TRUE(Near(AtWorld({1.f, 4.3f}), BACKGROUND));
}

TEST_P(SdlRendererTest, SortingLayerThenOrderThenTreeOrderDecideWhatIsOnTop) {
    struct Case {
        int firstLayer;
        int firstOrder;
        int secondLayer;
        int secondOrder;
        bool secondOnTop;
    };
    const Case cases[] = {
        {0, 0, 0, 0, true},                         // a tie: the later in the tree
        {0, 5, 0, 1, false},                        // a larger order
        {0, -1, 0, 0, true},  {1, 0, 0, 99, false}, // the layer beats the order
        {-2, 50, 0, 0, true},
    };
    SpriteRenderer& first = AddSprite({}, {2.f, 2.f}, RED);
    // Same place and size as the first, so the centre pixel shows whichever of the two was drawn
    // last.
    SpriteRenderer& second = AddSprite({}, {2.f, 2.f}, GREEN);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstLayer << "/" << c.firstOrder << " vs " << c.secondLayer
                                        << "/" << c.secondOrder);
        first.SortingLayer = c.firstLayer;
        first.SortingOrder = c.firstOrder;
        second.SortingLayer = c.secondLayer;
        second.SortingOrder = c.secondOrder;
        Draw();
        EXPECT_TRUE(Near(AtWorld({}), c.secondOnTop ? GREEN : RED));
    }
}

TEST_P(SdlRendererTest, HiddenThingsAreNotDrawn) {
    SpriteRenderer& sprite = AddSprite({}, {2.f, 2.f}, RED);
    // Each entry both hides and restores the sprite by one means. A new entry has to undo itself
    // completely, because the next one starts from the same sprite.
    const std::function<void(bool)> hiders[] = {
        [&](bool hide) { sprite.GetNode().SetActive(!hide); },
        [&](bool hide) { sprite.SetEnabled(!hide); },
        [&](bool hide) { sprite.Visible = !hide; },
        [&](bool hide) { sprite.Tint.a = hide ? 0.f : 1.f; },
        [&](bool hide) {
            sprite.GetNode().LocalScale = hide ? Vec3{0.f, 0.f, 1.f} : Vec3::One();
        },
    };
    for (size_t i = 0; i < std::size(hiders); ++i) {
        SCOPED_TRACE(testing::Message() << "hider " << i);
        hiders[i](true);
        Draw();
        EXPECT_TRUE(Near(AtWorld({}), BACKGROUND));
        hiders[i](false);
        Draw();
        // Seeing the sprite again matters for the next round too: if it stayed hidden, the next
        // hider would pass without doing anything.
        EXPECT_TRUE(Near(AtWorld({}), RED));
    }
}

TEST_P(SdlRendererTest, RoundedCornersAndCirclesLeaveTheirCornersEmpty) {
    SpriteRenderer& rounded = AddSprite({-1.2f, 0.f, 0.f}, {2.f, 2.f}, RED, SpriteShape::RoundedRect);
    // The corner arcs are centred 0.4 from the middle on both axes. The probe at (0.95, 0.95) is
    // about 0.78 from such a centre, beyond the radius of 0.6; for the circle the same probe is
    // 1.34 from the middle, beyond its radius of 1.
    rounded.CornerRadius = 0.6f;
    AddSprite({1.2f, 0.f, 0.f}, {2.f, 2.f}, GREEN, SpriteShape::Circle);
    Draw();
    for (const float x : {-1.2f, 1.2f}) {
        const Color tint = x < 0.f ? RED : GREEN;
        EXPECT_TRUE(Near(AtWorld({x, 0.f}), tint));
        EXPECT_TRUE(Near(AtWorld({x + 0.9f, 0.f}), tint));
        EXPECT_TRUE(Near(AtWorld({x + 0.95f, 0.95f}), BACKGROUND));
        EXPECT_TRUE(Near(AtWorld({x - 0.95f, -0.95f}), BACKGROUND));
    }
    // The rounded square's sides stay straight between the corners.
    EXPECT_TRUE(Near(AtWorld({-1.2f + 0.35f, 0.95f}), RED));
}

TEST_P(SdlRendererTest, ATranslucentRoundedRectangleHasNoSeamsBetweenItsPieces) {
    // Off the pixel grid, so that the pieces' edges fall between pixels; a gap or an overlap of two pieces
    // shows as a line of another shade.
    SpriteRenderer& sprite =
        AddSprite({}, {2.1f, 1.7f}, Color(1.f, 0.f, 0.f, 0.5f), SpriteShape::RoundedRect);
    sprite.CornerRadius = 0.45f;
    // Half red over the background. Where two pieces overlap, red would be blended twice and reach
    // three quarters; in a gap the plain background would show.
    const Color expected = Color::Lerp(BACKGROUND, RED, 0.5f);
    const float ppu = _world.GetCamera().PixelsPerUnit();
    for (const Vec3 position :
         {Vec3{0.13f, 0.07f}, Vec3{0.377f, -0.21f}, Vec3{-0.61f, 0.33f}, Vec3{0.05f, 0.9f}}) {
        SCOPED_TRACE(testing::Message() << "at " << position.x << "," << position.y);
        sprite.GetNode().LocalPosition = position;
        Draw();
        const Vec2 centre = _world.GetCamera().WorldToCanvas(position);
        // One output pixel is four canvas pixels; step by one output pixel across the middle both ways.
        for (float x = -1.f * ppu; x <= 1.f * ppu; x += 4.f) {
            // The sweeps end at 1.0 and 0.8 units, a little inside the half sizes 1.05 and 0.85,
            // so they stay off the outer edges. The tolerance is narrow because a seam may differ
            // only slightly, and ASSERT stops at the first bad pixel instead of reporting a whole
            // row.
            ASSERT_TRUE(Near(AtCanvas(centre + Vec2{x, 0.f}), expected, 3)) << "across, at " << x;
        }
        for (float y = -0.8f * ppu; y <= 0.8f * ppu; y += 4.f) {
            ASSERT_TRUE(Near(AtCanvas(centre + Vec2{0.f, y}), expected, 3)) << "down, at " << y;
        }
    }
}

TEST_P(SdlRendererTest, CanvasElementsAreDrawnOverTheWorldInTreeOrder) {
    SpriteRenderer& world = AddSprite({}, {3.f, 3.f}, RED);
    // High values on purpose: sorting among world objects must not lift a sprite above a canvas.
    world.SortingLayer = 100;
    world.SortingOrder = 1000;
    Node& canvas = AddCanvas();
    AddImage(canvas, {540.f, 960.f}, {200.f, 200.f}, GREEN);
    // A later sibling is drawn over an earlier one.
    AddImage(canvas, {640.f, 960.f}, {200.f, 200.f}, BLUE);
    Draw();
    // Green covers x 440..640 and blue 540..740. So 480 is green alone, 600 lies in the overlap
    // where the later sibling wins, and y 1100 is below both images, where the world sprite shows.
    EXPECT_TRUE(Near(AtCanvas({480.f, 960.f}), GREEN));
    EXPECT_TRUE(Near(AtCanvas({600.f, 960.f}), BLUE));
    EXPECT_TRUE(Near(AtCanvas({540.f, 1100.f}), RED));
}

TEST_P(SdlRendererTest, CanvasesStackBySortingOrder) {
    // Created first, so tree order alone would put it underneath; its sorting order 5 against -1
    // has to decide.
    Node& top = AddCanvas(5);
    AddImage(top, {540.f, 960.f}, {200.f, 200.f}, GREEN);
    Node& bottom = AddCanvas(-1);
    AddImage(bottom, {540.f, 960.f}, {400.f, 400.f}, BLUE);
    Draw();
    EXPECT_TRUE(Near(AtCanvas({540.f, 960.f}), GREEN));
    // Green ends at y 1060 and blue at 1160, so this point belongs to the lower canvas alone and
    // shows that it was drawn too.
    EXPECT_TRUE(Near(AtCanvas({540.f, 1120.f}), BLUE));
}

TEST_P(SdlRendererTest, CanvasGroupAlphaMultipliesEverythingBelowIt) {
    struct Case {
        float outer;
        float inner;
    };
    const Case cases[] = {{1.f, 1.f}, {0.f, 1.f}, {1.f, 0.f}, {0.5f, 1.f}, {0.5f, 0.5f}};
    Node& canvas = AddCanvas();
    Node& outerNode = _world.CreateNode("Outer", &canvas);
    auto& outer = outerNode.AddComponent<CanvasGroup>();
    Node& innerNode = _world.CreateNode("Inner", &outerNode);
    auto& inner = innerNode.AddComponent<CanvasGroup>();
    AddImage(innerNode, {540.f, 960.f}, {200.f, 200.f}, RED);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outer << " x " << c.inner);
        outer.Alpha = c.outer;
        inner.Alpha = c.inner;
        Draw();
        // The alphas multiply: 0.5 and 0.5 leave a quarter of red over the background, and a zero
        // in either group hides the image whatever the other holds.
        EXPECT_TRUE(Near(AtCanvas({540.f, 960.f}), Color::Lerp(BACKGROUND, RED, c.outer * c.inner)));
    }
}

TEST_P(SdlRendererTest, FillAmountCoversItsShareOfAnImage) {
    struct Case {
        FillMethod fill;
        float amount;
        Vec2 filledOffset;
        Vec2 emptyOffset;
    };
    // Offsets from the image centre, in canvas pixels; the image is 400 x 400.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.5f, {-100.f, 0.f}, {100.f, 0.f}}, // from the left
        {FillMethod::Horizontal, 0.25f, {-150.f, 0.f}, {-40.f, 0.f}},
        {FillMethod::Vertical, 0.5f, {0.f, 100.f}, {0.f, -100.f}},    // up from the bottom
        {FillMethod::Radial, 0.25f, {100.f, -100.f}, {100.f, 100.f}}, // clockwise from the top
        {FillMethod::Radial, 0.25f, {100.f, -100.f}, {-100.f, -100.f}},
        {FillMethod::Radial, 0.75f, {-100.f, 100.f}, {-100.f, -100.f}},
        {FillMethod::None, 0.f, {-150.f, -150.f}, {250.f, 0.f}}, // no fill method draws it whole
    };
    Node& canvas = AddCanvas();
    Image& image = AddImage(canvas, {540.f, 960.f}, {400.f, 400.f}, RED);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.fill) << " at " << c.amount);
        image.Fill = c.fill;
        image.FillAmount = c.amount;
        Draw();
        // Canvas y grows downwards, so (100, -100) is the upper right quarter and (0, 100) the
        // lower half. Horizontal at 0.25 fills 100 of the 400 pixels, offsets -200 to -100: -150
        // is covered and -40 is not. Radial at 0.75 leaves just the upper left quarter empty. For
        // None the empty probe lies outside the image, at 250 against a half width of 200.
        EXPECT_TRUE(Near(AtCanvas(Vec2{540.f, 960.f} + c.filledOffset), RED));
        EXPECT_TRUE(Near(AtCanvas(Vec2{540.f, 960.f} + c.emptyOffset), BACKGROUND));
    }
}

TEST_P(SdlRendererTest, TextLeavesInkAndSizeTagsMakeItLarger) {
    // Without a loaded font no text is drawn and the ink counts below would mean nothing, so the
    // test stops here with a hint.
    ASSERT_TRUE(_target.Renderer().HasText()) << "DejaVu fonts are installed with fonts-dejavu-core";
    Node& canvas = AddCanvas();
    Node& node = _world.CreateNode("Text", &canvas);
    node.LocalPosition = {540.f, 960.f, 0.f};
    auto& text = node.AddComponent<TextRenderer>();
    text.FontSize = 60.f;
    text.Tint = Color::White();
    const Vec2 box{300.f, 200.f};

    text.Text = "8";
    Draw();
    const int plain = InkAround({540.f, 960.f}, box);
    // The tag replaces FontSize 60 by 180 for what it encloses. The box of 600 x 400 canvas pixels
    // leaves room for the larger digit, so its ink is not cut off in the count.
    text.Text = "<size=180>8</size>";
    Draw();
    const int tagged = InkAround({540.f, 960.f}, box);
    // An empty text must give zero samples, which also shows that ink of the previous frame does
    // not linger.
    text.Text = "";
    Draw();
    const int empty = InkAround({540.f, 960.f}, box);

    EXPECT_GT(plain, 0);
    EXPECT_GT(tagged, plain * 4); // three times the size, about nine times the ink
    EXPECT_EQ(empty, 0);
}

TEST_P(SdlRendererTest, WorldTextFollowsTheCameraAndItsNode) {
    Node& node = _world.CreateNode("Number");
    node.LocalPosition = {2.f, -3.f, 0.f};
    auto& text = node.AddComponent<TextRenderer>();
    text.Text = "7";
    text.FontSize = 1.f;
    Draw();
    const Vec2 at = _world.GetCamera().WorldToCanvas(node.LocalPosition);
    EXPECT_GT(InkAround(at, {80.f, 80.f}), 0);
    // The point mirrored through the origin, where text placed with the wrong sign would turn up.
    EXPECT_EQ(InkAround(_world.GetCamera().WorldToCanvas({-2.f, 3.f}), {80.f, 80.f}), 0);
    // A block popping in from nothing shows no text yet.
    node.LocalScale = {0.f, 0.f, 1.f};
    // The zero scale has to reach the text as it does a sprite; afterwards the place that had ink
    // is empty.
    Draw();
    EXPECT_EQ(InkAround(at, {80.f, 80.f}), 0);
}

TEST_P(SdlRendererTest, MissingFontsAreReportedByPathAndTextIsSkipped) {
    // In place before the target is built, because the missing fonts are reported during
    // construction.
    coretest::ErrorCapture capture;
    SdlRendererOptions options = sdltest::TestOptions();
    options.RegularFont = "/nonexistent/Regular.ttf";
    options.BoldFont = "/nonexistent/Bold.ttf";
    // Keeps the renderer from finding a substitute font, so that it really ends up without text.
    options.FontFallback = false;
    OffscreenRenderer target(WIDTH, HEIGHT, options);
    ASSERT_TRUE(target.IsValid());
    EXPECT_FALSE(target.Renderer().HasText());
    // One error for both fonts, naming both paths, rather than one for each.
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("/nonexistent/Regular.ttf"), std::string::npos);
    EXPECT_NE(capture.Errors()[0].find("/nonexistent/Bold.ttf"), std::string::npos);

    Node& node = _world.CreateNode("Text");
    node.AddComponent<TextRenderer>().Text = "12";
    AddSprite({2.f, 0.f, 0.f}, {1.f, 1.f}, RED);
    target.Draw(_world);
    // The fixture's probes read its own target, so here the canvas point is converted by hand into
    // a pixel of the local one.
    const Vec2 sprite = Letterbox::Fit(WIDTH, HEIGHT).ToArea(_world.GetCamera().WorldToCanvas({2.f, 0.f}));
    EXPECT_TRUE(Near(target.PixelAt(static_cast<int>(sprite.x), static_cast<int>(sprite.y)), RED));
    // Still one error after a frame that contains a text: drawing skips it without logging again,
    // and the sprite is drawn all the same.
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST_P(SdlRendererTest, MissingFontsFallBackToTheFontFontconfigNamesAndSaySo) {
    std::vector<std::string> warnings;
    // The sink writes into a local vector, so it must not stay installed beyond this test.
    Log::Sink previous = Log::SetSink([&warnings](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    SdlRendererOptions options = sdltest::TestOptions();
    options.RegularFont = "/nonexistent/Regular.ttf";
    options.BoldFont = "/nonexistent/Bold.ttf";
    OffscreenRenderer target(WIDTH, HEIGHT, options);
    // Restored before the first check that can leave the test early; otherwise later log lines
    // would go to a vector that no longer exists.
    Log::SetSink(std::move(previous));
    ASSERT_TRUE(target.IsValid());
    // Whether a substitute exists depends on the machine. Without one the expectations below
    // cannot hold, so the test is skipped and not failed.
    if (FontconfigMatch("DejaVu Sans:style=Book").empty()) {
        GTEST_SKIP() << "fontconfig finds no font on this machine";
    }
    EXPECT_TRUE(target.Renderer().HasText());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("/nonexistent/Regular.ttf"), std::string::npos) << warnings[0];
}

TEST_P(SdlRendererTest, LinesAreDrawnWithTheirWidthAndColours) {
    Node& node = _world.CreateNode("Line");
    node.LocalPosition = {0.f, 1.f, 0.f};
    auto& line = node.AddComponent<LineRenderer>();
    // The points are local to the node at (0, 1): in the world the line runs from (-2.5, 1) to (0,
    // 1) and up to (0, 3.5), two stretches of 2.5 that make a length of 5.
    line.Points = {{-2.5f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 2.5f, 0.f}};
    line.Width = 0.4f;
    line.StartColor = RED;
    line.EndColor = BLUE;
    Draw();
    // The colour follows the length: a quarter of the way is a quarter blue.
    EXPECT_TRUE(Near(AtWorld({-2.4f, 1.f}), RED, 30));
    // This point is 1.25 along the 5 units, a quarter, and 0.15 off the middle, still within the
    // half width of 0.2. The probes near the ends are 0.1 in, about two percent of the way, which
    // the tolerance of 30 absorbs.
    EXPECT_TRUE(Near(AtWorld({-1.25f, 1.15f}), Color::Lerp(RED, BLUE, 0.25f), 30));
    EXPECT_TRUE(Near(AtWorld({0.f, 3.4f}), BLUE, 30));
    EXPECT_TRUE(Near(AtWorld({-1.25f, 1.4f}), BACKGROUND));
    EXPECT_TRUE(Near(AtWorld({0.4f, 2.5f}), BACKGROUND));
}

TEST_P(SdlRendererTest, ParticlesAreDrawnAsTintedDots) {
    Node& node = _world.CreateNode("Burst");
    node.LocalPosition = {1.f, -1.f, 0.f};
    auto& emitter = node.AddComponent<ParticleEmitter>();
    emitter.BurstCount = 4;
    emitter.StartSize = 0.5f;
    emitter.StartColor = GREEN;
    // The world is not stepped between Play and Draw, so the particles are still stacked on the
    // emitter. A dot 0.5 wide reaches 0.25 from there, which leaves the probe 0.4 below it empty.
    emitter.Play(); // every particle starts at the emitter
    Draw();
    EXPECT_TRUE(Near(AtWorld({1.f, -1.f}), GREEN));
    EXPECT_TRUE(Near(AtWorld({1.f, -1.4f}), BACKGROUND));
    // Stop also has to take away the particles already out, not merely end the emission.
    emitter.Stop();
    Draw();
    EXPECT_TRUE(Near(AtWorld({1.f, -1.f}), BACKGROUND));
}

TEST_P(SdlRendererTest, NothingOfAClippedSubtreeShowsOutsideItsClip) {
    // A world board clipped to 2 x 2 units with a block that sticks out of it, and a canvas panel clipped to
    // its top half; a sibling of each outside the clip is drawn whole.
    Node& board = _world.CreateNode("Board");
    board.AddComponent<ClipRect>().Size = {2.f, 2.f};
    // The block spans -0.5..1.5 on both axes and the clip ends at 1, so 0.9 shows red while 1.2,
    // inside the block, is cut off.
    AddSprite({0.5f, 0.5f, 0.f}, {2.f, 2.f}, RED, SpriteShape::Rect, &board);
    AddSprite({2.f, -2.f, 0.f}, {1.f, 1.f}, GREEN);
    Node& canvas = AddCanvas();
    Node& panel = _world.CreateNode("Panel", &canvas);
    panel.LocalPosition = {540.f, 1500.f, 0.f};
    panel.AddComponent<ClipRect>().Size = {600.f, 200.f};
    // The clip covers y 1400..1600 and the image 1400..1800, so 1580 is blue and 1620 is not.
    AddImage(panel, {0.f, 100.f}, {400.f, 400.f}, BLUE);
    // Placed where the clipped-off part of the blue image would be, and drawn after it: it shows
    // only if the clip ended with the panel's subtree.
    AddImage(canvas, {540.f, 1750.f}, {100.f, 100.f}, GREEN);
    Draw();

    EXPECT_TRUE(Near(AtWorld({0.9f, 0.9f}), RED));
    EXPECT_TRUE(Near(AtWorld({1.2f, 0.5f}), BACKGROUND));
    EXPECT_TRUE(Near(AtWorld({0.5f, 1.2f}), BACKGROUND));
    EXPECT_TRUE(Near(AtWorld({2.f, -2.f}), GREEN));
    EXPECT_TRUE(Near(AtCanvas({540.f, 1580.f}), BLUE));
    EXPECT_TRUE(Near(AtCanvas({540.f, 1620.f}), BACKGROUND));
    EXPECT_TRUE(Near(AtCanvas({540.f, 1750.f}), GREEN));
}

TEST_P(SdlRendererTest, RingsAreHollowAndTheirRadialFillIsAnArc) {
    SpriteRenderer& ring = AddSprite({-2.f, 0.f, 0.f}, {2.f, 2.f}, RED, SpriteShape::Ring);
    // The outer radius is 1, so the band runs from 0.6 to 1.0 and the probes at 0.8 hit its
    // middle.
    ring.RingWidth = 0.4f;
    Node& canvas = AddCanvas();
    Image& arc = AddImage(canvas, {740.f, 960.f}, {400.f, 400.f}, GREEN);
    arc.Shape = SpriteShape::Ring;
    // The outer radius is 200, so the band covers distances 120 to 200 from the centre; an offset
    // of 110 on both axes is about 156 away, well inside it.
    arc.RingWidth = 80.f;
    arc.Fill = FillMethod::Radial;
    arc.FillAmount = 0.25f;
    Draw();

    EXPECT_TRUE(Near(AtWorld({-2.f, 0.f}), BACKGROUND));
    EXPECT_TRUE(Near(AtWorld({-2.f + 0.8f, 0.f}), RED));
    EXPECT_TRUE(Near(AtWorld({-2.f, -0.8f}), RED));
    EXPECT_TRUE(Near(AtWorld({-2.f + 0.9f, 0.9f}), BACKGROUND)); // outside the annulus, in the box's corner
    // A quarter clockwise from twelve o'clock: the band at one and two o'clock, nothing elsewhere.
    EXPECT_TRUE(Near(AtCanvas({740.f + 110.f, 960.f - 110.f}), GREEN));
    EXPECT_TRUE(Near(AtCanvas({740.f, 960.f}), BACKGROUND));
    EXPECT_TRUE(Near(AtCanvas({740.f + 110.f, 960.f + 110.f}), BACKGROUND));
    EXPECT_TRUE(Near(AtCanvas({740.f - 110.f, 960.f - 110.f}), BACKGROUND));
}

TEST_P(SdlRendererTest, ShadowsFadeOutsideTheirRectangleAndImagesRoundTheirCorners) {
    Node& canvas = AddCanvas();
    Image& shadow = AddImage(canvas, {540.f, 700.f}, {400.f, 200.f}, RED);
    shadow.Shape = SpriteShape::Shadow;
    shadow.CornerRadius = 20.f;
    // The rectangle ends 200 from its centre, at x 740. The probes lie 20, 60 and 90 pixels beyond
    // that edge, two within the blur of 80 and one past it.
    shadow.ShadowBlur = 80.f;
    Image& card = AddImage(canvas, {540.f, 1300.f}, {400.f, 400.f}, GREEN);
    card.Shape = SpriteShape::RoundedRect;
    // The arc of the lower right corner is centred at (80, 80) from the middle. The probe at (190,
    // 190) is about 156 from there, more than the radius of 120, while (190, 0) lies on the
    // straight side.
    card.CornerRadius = 120.f;
    Draw();

    EXPECT_TRUE(Near(AtCanvas({540.f, 700.f}), RED));
    // Part of the way out the shadow is fainter than at its edge, and gone past its blur.
    const Rgba8 near = AtCanvas({540.f + 200.f + 20.f, 700.f});
    const Rgba8 far = AtCanvas({540.f + 200.f + 60.f, 700.f});
    EXPECT_GT(near.R, far.R);
    // A small tolerance, because the shadow is faint here and a wider one could take it for
    // background.
    EXPECT_FALSE(Near(far, BACKGROUND, 2));
    EXPECT_TRUE(Near(AtCanvas({540.f + 200.f + 90.f, 700.f}), BACKGROUND));
    EXPECT_TRUE(Near(AtCanvas({540.f, 1300.f}), GREEN));
    EXPECT_TRUE(Near(AtCanvas({540.f + 190.f, 1300.f}), GREEN));
    EXPECT_TRUE(Near(AtCanvas({540.f + 190.f, 1300.f + 190.f}), BACKGROUND));
}

INSTANTIATE_TEST_SUITE_P(Paths, SdlRendererTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             // This name becomes part of each test's name, so a failure says which
                             // path it happened on. GoogleTest needs the names to be unique and
                             // without spaces.
                             return param.param ? "Triangles" : "FillsAndBlits";
                         });

} // namespace
} // namespace engine
