/*
 * Draws small scenes off screen and compares single pixels with expected colours. A test fills the
 * fixture's world with sprites or canvas images, calls Draw, then reads pixels back and hands them
 * to Near. The helpers share one world and one render target, so a read shows the scene as it was
 * at the last Draw. World points pass through the camera to canvas points, and those through the
 * letterbox to pixels.
 */
#pragma once

#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace engine {

// GoogleTest finds this by argument-dependent lookup, so it sits in engine rather than in sdltest.
// The int{} conversions print channels as numbers; a uint8_t would be streamed as a character.
inline void PrintTo(const Rgba8& c, std::ostream* out) {
    *out << "rgba(" << int{c.R} << "," << int{c.G} << "," << int{c.B} << "," << int{c.A} << ")";
}

namespace sdltest {

constexpr Color RED{1.f, 0.f, 0.f};
constexpr Color GREEN{0.f, 1.f, 0.f};
constexpr Color BLUE{0.f, 0.f, 1.f};
constexpr Color BACKGROUND = Color::Hex(0x202020);
constexpr Color BARS = Color::Hex(0x080808);

inline Rgba8 ToRgba(Color c) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
    // Nothing clamps the input, so it has to lie within 0 to 1.
    const auto channel = [](float v) { return static_cast<uint8_t>(v * 255.f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}

// Colours match when every channel is within the tolerance (filtering and rounding blur edges a little).
inline ::testing::AssertionResult Near(Rgba8 actual, Color expected, int tolerance = 6) {
    const Rgba8 want = ToRgba(expected);
    // The channels promote to int before the subtraction, so a difference may be negative. Alpha
    // takes no part in the match.
    const bool close = std::abs(actual.R - want.R) <= tolerance && std::abs(actual.G - want.G) <= tolerance &&
                       std::abs(actual.B - want.B) <= tolerance;
    if (close) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << ::testing::PrintToString(actual) << ", want " << ::testing::PrintToString(want);
}

inline SdlRendererOptions TestOptions(bool forceGeometry = false) {
    SdlRendererOptions options;
    options.Background = BACKGROUND;
    options.Bars = BARS;
    options.ForceGeometry = forceGeometry;
    return options;
}

// A world drawn by the software renderer into an image a quarter of the canvas (270 x 480), read back at
// canvas or world points. The parameter draws everything as triangles, the way accelerated renderers do.
class SceneTest : public ::testing::TestWithParam<bool> {
protected:
    static constexpr int WIDTH = 270;
    static constexpr int HEIGHT = 480;

    SpriteRenderer& AddSprite(Vec3 position, Vec2 size, Color tint, SpriteShape shape = SpriteShape::Rect,
                              Node* parent = nullptr) {
        Node& node = _world.CreateNode("Sprite", parent);
        node.LocalPosition = position;
        auto& sprite = node.AddComponent<SpriteRenderer>();
        sprite.Shape = shape;
        sprite.Size = size;
        sprite.Tint = tint;
        return sprite;
    }
    Node& AddCanvas(int sortingOrder = 0) {
        Node& node = _world.CreateNode("Canvas");
        node.AddComponent<Canvas>().SortingOrder = sortingOrder;
        return node;
    }
    Image& AddImage(Node& parent, Vec2 canvasPosition, Vec2 size, Color tint) {
        Node& node = _world.CreateNode("Image", &parent);
        node.LocalPosition = {canvasPosition.x, canvasPosition.y, 0.f};
        auto& image = node.AddComponent<Image>();
        image.Size = size;
        image.Tint = tint;
        return image;
    }

    void Draw() { _target.Draw(_world); }
    Rgba8 AtCanvas(Vec2 canvasPoint) const {
        // The image has the canvas's proportions at a quarter of its size, so points 400 canvas
        // units apart are read 100 pixels apart. The casts then drop the fraction.
        const Vec2 p = Letterbox::Fit(WIDTH, HEIGHT).ToArea(canvasPoint);
        return _target.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The camera is read now, not at Draw, so moving it in between makes this look at the wrong
    // pixel.
    Rgba8 AtWorld(Vec3 worldPoint) const { return AtCanvas(_world.GetCamera().WorldToCanvas(worldPoint)); }

    World _world;
    // GoogleTest sets the parameter before it constructs the fixture, so a member initializer may
    // read it.
    OffscreenRenderer _target{WIDTH, HEIGHT, TestOptions(GetParam())};
};

} // namespace sdltest
} // namespace engine
