/*
 * Builds the canvas shapes and HUD icons out of tinted image nodes. The shape helpers go through
 * Shaped, which adds the image and picks its primitive, and then set the radius, ring width or
 * blur that primitive needs. An icon is an empty node at the asked position, with children placed
 * around its origin in fractions of `size`, so moving or scaling that node carries the whole
 * drawing. Curved arrows combine Arc with Chevron, whose tip and direction come from the angle
 * where the arc ends. Nothing is kept between calls.
 */
#include "game/ui/UiIcons.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "game/config/Look.h"
#include "game/ui/ArcFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tenfold {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr float DEGREES_PER_RADIAN = 180.f / std::numbers::pi_v<float>;

float Radians(float degrees) {
    return degrees / DEGREES_PER_RADIAN;
}

// Where a clockwise sweep from twelve o'clock stands after `degrees`, on a circle of `radius` (y down).
Vec2 OnCircle(float radius, float degrees) {
    return {radius * std::sin(Radians(degrees)), -radius * std::cos(Radians(degrees))};
}

// With y pointing down a positive angle turns clockwise: (0, -1), which is up, turned by 90
// degrees becomes (1, 0), which is right.
Vec2 Rotated(Vec2 v, float degrees) {
    const float c = std::cos(Radians(degrees));
    const float s = std::sin(Radians(degrees));
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Replaces the alpha instead of scaling it, so the colour's own alpha has no effect on the result.
Color Faded(Color color, float alpha) {
    color.a = alpha;
    return color;
}

Vec3 Plus(Vec3 at, Vec2 offset) {
    return {at.x + offset.x, at.y + offset.y, at.z};
}

engine::Image& Shaped(engine::Node& parent, const char* name, Vec3 position, Vec2 size, Color tint,
                      engine::SpriteShape shape) {
    engine::Image& image = engine::AddUiImage(parent, name, position, size, tint);
    image.Shape = shape;
    return image;
}

} // namespace

engine::Image& UiIcons::Rounded(engine::Node& parent, const char* name, Vec3 position, Vec2 size, Color tint,
                                float radius) {
    engine::Image& image = Shaped(parent, name, position, size, tint, engine::SpriteShape::RoundedRect);
    // A corner can't be rounder than half the shorter side. A 24 by 46 rect asked for radius 30
    // gets 12, which makes its short ends full half circles.
    image.CornerRadius = std::min({radius, 0.5f * size.x, 0.5f * size.y});
    return image;
}

engine::Image& UiIcons::Circle(engine::Node& parent, const char* name, Vec3 position, float diameter,
                               Color tint) {
    return Shaped(parent, name, position, {diameter, diameter}, tint, engine::SpriteShape::Circle);
}

engine::Image& UiIcons::Ring(engine::Node& parent, const char* name, Vec3 position, float diameter,
                             float width, Color tint) {
    engine::Image& image =
        Shaped(parent, name, position, {diameter, diameter}, tint, engine::SpriteShape::Ring);
    image.RingWidth = width;
    return image;
}

engine::Image& UiIcons::Shadow(engine::Node& parent, Vec3 position, Vec2 size, float radius, float offsetY,
                               float blur) {
    // A positive `offsetY` moves the shadow down the canvas. The radius is capped as in Rounded,
    // so a shadow given the same size and radius as its face has the same corners.
    engine::Image& image = Shaped(parent, "Shadow", {position.x, position.y + offsetY, position.z}, size,
                                  Look::Palette::SHADOW, engine::SpriteShape::Shadow);
    image.CornerRadius = std::min({radius, 0.5f * size.x, 0.5f * size.y});
    image.ShadowBlur = blur;
    return image;
}

engine::Image& UiIcons::Arc(engine::Node& parent, const char* name, Vec3 centre, float diameter, float width,
                            float startDegrees, float sweep, Color tint) {
    // Drawn as pieces of at most a quarter turn each: a radial fan over more corners of the ring's box
    // than that goes missing in SDL's software geometry path.
    engine::Node& node = engine::AddUiNode(parent, name, centre);
    engine::Image* first = nullptr;
    // `done` is the part of the turn already covered. The small tolerance keeps rounding in the
    // repeated additions from adding a last, invisible sliver. If PIECE is 0.25, a sweep of 0.36
    // gives pieces of 0.25 and 0.11.
    for (float done = 0.f; done < sweep - 1e-4f; done += ArcFill::PIECE) {
        engine::Image& piece = Ring(node, "Piece", {}, diameter, width, tint);
        piece.Fill = engine::FillMethod::Radial;
        piece.FillAmount = std::min(ArcFill::PIECE, sweep - done);
        // Each piece is a whole ring filled from its own start, so it is turned to where the
        // previous piece ended: with 0.25 of a turn done and a start of -75 degrees, the next one
        // stands at 15.
        piece.GetNode().LocalRotation = startDegrees + 360.f * done;
        first = first != nullptr ? first : &piece;
    }
    // A sweep of zero or less makes no piece in the loop. An empty one is added so there is still
    // an image to return.
    if (first == nullptr) {
        first = &Ring(node, "Piece", {}, diameter, width, tint);
        first->Fill = engine::FillMethod::Radial;
        first->FillAmount = 0.f;
    }
    // Only the first piece is returned. A caller that changes its tint or fill leaves the other
    // pieces of a longer arc as they were; to move or turn the whole arc, use the parent node.
    return *first;
}

engine::Image& UiIcons::Bar(engine::Node& parent, const char* name, Vec3 centre, Vec2 size, Vec2 direction,
                            Color tint) {
    // Half the shorter side as radius gives the bar round ends, which Chevron relies on to join
    // its two arms smoothly.
    engine::Image& bar = Rounded(parent, name, centre, size, tint, 0.5f * std::min(size.x, size.y));
    // Local +y turned onto the direction: on a y-down canvas a positive angle turns clockwise.
    bar.GetNode().LocalRotation = std::atan2(-direction.x, direction.y) * DEGREES_PER_RADIAN;
    return bar;
}

void UiIcons::Chevron(engine::Node& parent, Vec3 tip, Vec2 direction, float arm, float thickness,
                      Color tint) {
    const float length = direction.Length();
    // The arms run backwards from the tip. A direction of zero length can't be normalised, so the
    // head then points up, with its arms running down.
    const Vec2 back = length > 0.f ? direction * (-1.f / length) : Vec2{0.f, 1.f};
    for (const float turn : {-42.f, 42.f}) {
        const Vec2 along = Rotated(back, turn);
        // A bar's round end has its centre half a thickness inside the bar's length. Shifting the
        // bar by half of `arm - thickness` puts that centre exactly on `tip` for both arms, so
        // their ends coincide; the drawn point reaches half a thickness further.
        Bar(parent, "Head", Plus(tip, along * (0.5f * (arm - thickness))), {thickness, arm}, along, tint);
    }
}

engine::Node& UiIcons::Rotor(engine::Node& parent, Vec3 position, float size, Color tint) {
    engine::Node& icon = engine::AddUiNode(parent, "RotorIcon", position);
    // The blade is laid out once, pointing up, and the arm node turns it round the hub by thirds
    // of a circle. Its inner end stops near the centre, where the hub disc of radius 0.15 of
    // `size` meets it.
    for (const float degrees : {0.f, 120.f, 240.f}) {
        engine::Node& arm = engine::AddUiNode(icon, "Blade");
        arm.LocalRotation = degrees;
        // A blade leaning a little, like a propeller's, from the hub outward.
        engine::Image& blade = Rounded(arm, "Face", {0.07f * size, -0.27f * size, 0.f},
                                       {0.24f * size, 0.46f * size}, tint, 0.12f * size);
        blade.GetNode().LocalRotation = 14.f;
    }
    Circle(icon, "Hub", {}, 0.3f * size, tint);
    Circle(icon, "Cap", {}, 0.12f * size, Faded(Look::Palette::INK, 0.35f));
    return icon;
}

engine::Node& UiIcons::Mallet(engine::Node& parent, Vec3 position, float size, Color tint) {
    engine::Node& icon = engine::AddUiNode(parent, "MalletIcon", position);
    engine::Node& tilt = engine::AddUiNode(icon, "Tilt");
    // The parts are laid out upright and leaned together by this inner node, which leaves the icon
    // node's own rotation at its initial value for callers.
    tilt.LocalRotation = 35.f;
    Rounded(tilt, "Handle", {0.f, 0.14f * size, 0.f}, {0.14f * size, 0.66f * size}, tint, 0.07f * size);
    Rounded(tilt, "Head", {0.f, -0.24f * size, 0.f}, {0.72f * size, 0.34f * size}, tint, 0.08f * size);
    Rounded(tilt, "Band", {-0.2f * size, -0.24f * size, 0.f}, {0.06f * size, 0.34f * size},
            Faded(Look::Palette::INK, 0.3f), 0.f);
    Rounded(tilt, "Band", {0.2f * size, -0.24f * size, 0.f}, {0.06f * size, 0.34f * size},
            Faded(Look::Palette::INK, 0.3f), 0.f);
    return icon;
}

engine::Node& UiIcons::SwapArrows(engine::Node& parent, Vec3 position, float size, Color tint) {
    engine::Node& icon = engine::AddUiNode(parent, "SwapIcon", position);
    const float diameter = 0.78f * size;
    const float width = 0.12f * size;
    const float sweep = 0.36f;
    // The middle of the ring's band, not its outer edge, so the arrowhead sits centred on the
    // stroke: for a `size` of 100 that is 0.5 * (78 - 12) = 33.
    const float radius = 0.5f * (diameter - width);
    for (const float start : {-75.f, 105.f}) {
        Arc(icon, "Arrow", {}, diameter, width, start, sweep, tint);
        // A sweep of 0.36 is 129.6 degrees, so the first arrow ends at 54.6 and the second starts
        // at 105. The gap between them leaves room for the head, whose tip stands 8 degrees past
        // the end.
        const float end = start + 360.f * sweep;
        const Vec2 tip = OnCircle(radius, end + 8.f);
        // The direction of clockwise travel at the arc's end, the derivative of OnCircle's
        // position: at 0 degrees, the top, it is (1, 0), to the right.
        const Vec2 tangent{std::cos(Radians(end)), std::sin(Radians(end))};
        Chevron(icon, {tip.x, tip.y, 0.f}, tangent, 0.26f * size, width, tint);
    }
    return icon;
}

engine::Node& UiIcons::Padlock(engine::Node& parent, Vec3 position, float size, Color tint, Color hole) {
    engine::Node& icon = engine::AddUiNode(parent, "PadlockIcon", position);
    const float shackle = 0.52f * size;
    // The shackle's top half, then its two legs down into the body.
    Arc(icon, "Shackle", {0.f, -0.16f * size, 0.f}, shackle, 0.11f * size, -90.f, 0.5f, tint);
    for (const float side : {-1.f, 1.f}) {
        // The legs stand on the middle of the shackle's band. They span -0.17 to 0.01 of `size` in
        // height, while the arc ends at -0.16 and the body begins at -0.10, so both joints overlap
        // and show no gap.
        Rounded(icon, "Leg", {side * 0.5f * (shackle - 0.11f * size), -0.08f * size, 0.f},
                {0.11f * size, 0.18f * size}, tint, 0.f);
    }
    Rounded(icon, "Body", {0.f, 0.16f * size, 0.f}, {0.72f * size, 0.52f * size}, tint, 0.1f * size);
    Circle(icon, "Keyhole", {0.f, 0.12f * size, 0.f}, 0.14f * size, hole);
    Rounded(icon, "Slot", {0.f, 0.22f * size, 0.f}, {0.06f * size, 0.16f * size}, hole, 0.03f * size);
    return icon;
}

engine::Node& UiIcons::Menu(engine::Node& parent, Vec3 position, float size, Color tint) {
    engine::Node& icon = engine::AddUiNode(parent, "MenuIcon", position);
    // Bars 0.13 high at a spacing of 0.28 leave gaps of 0.15 of `size`.
    for (const float y : {-0.28f, 0.f, 0.28f}) {
        Rounded(icon, "Bar", {0.f, y * size, 0.f}, {0.8f * size, 0.13f * size}, tint, 0.065f * size);
    }
    return icon;
}

engine::Node& UiIcons::Retry(engine::Node& parent, Vec3 position, float size, Color tint) {
    engine::Node& icon = engine::AddUiNode(parent, "RetryIcon", position);
    const float diameter = 0.8f * size;
    const float width = 0.13f * size;
    const float start = 60.f;
    const float sweep = 0.8f;
    Arc(icon, "Arc", {}, diameter, width, start, sweep, tint);
    // The arc runs from 60 degrees over 288 to 348, and the tip lands at 358, just short of twelve
    // o'clock. The open part lies between there and 60.
    const float end = start + 360.f * sweep;
    const Vec2 tip = OnCircle(0.5f * (diameter - width), end + 10.f);
    const Vec2 tangent{std::cos(Radians(end)), std::sin(Radians(end))};
    Chevron(icon, {tip.x, tip.y, 0.f}, tangent, 0.3f * size, width, tint);
    return icon;
}

engine::Node& UiIcons::Play(engine::Node& parent, Vec3 position, float size, Color tint) {
    engine::Node& icon = engine::AddUiNode(parent, "PlayIcon", position);
    // A filled right-pointing triangle from a circle-free stack of shrinking bars.
    constexpr int BARS = 6;
    // For a `size` of 60 the slices are 60, 50, 40, 30, 20 and 10 high, with centres 7 apart from
    // x = -21 to 14. Each is 8 wide, one more than the spacing, so neighbours overlap and no seam
    // shows.
    for (int i = 0; i < BARS; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(BARS);
        const float height = size * (1.f - t);
        const float x = -0.35f * size + t * 0.7f * size;
        engine::AddUiImage(icon, "Slice", {x, 0.f, 0.f}, {0.7f * size / BARS + 1.f, height}, tint);
    }
    return icon;
}

} // namespace tenfold
