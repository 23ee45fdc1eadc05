#pragma once

#include "engine/core/Vector.h"

namespace engine {
class Image;
class Node;
} // namespace engine

namespace tenfold {

// Shapes and icons drawn from the engine's primitives on a canvas (reference pixels, y down): rounded
// faces with their soft shadow, circles, rings and arcs, and the HUD's icons built from rotated rects,
// circles and rings. Each icon is one node centred where it is put, about `size` across, in one tint.
class UiIcons {
public:
    static engine::Image& Rounded(engine::Node& parent, const char* name, engine::Vec3 position,
                                  engine::Vec2 size, engine::Color tint, float radius);
    static engine::Image& Circle(engine::Node& parent, const char* name, engine::Vec3 position,
                                 float diameter, engine::Color tint);
    static engine::Image& Ring(engine::Node& parent, const char* name, engine::Vec3 position, float diameter,
                               float width, engine::Color tint);
    // The soft shadow of a rounded rectangle, dropped below it.
    static engine::Image& Shadow(engine::Node& parent, engine::Vec3 position, engine::Vec2 size, float radius,
                                 float offsetY, float blur);
    // Part of a ring: from `startDegrees` (clockwise from twelve o'clock) over `sweep` of a turn.
    static engine::Image& Arc(engine::Node& parent, const char* name, engine::Vec3 centre, float diameter,
                              float width, float startDegrees, float sweep, engine::Color tint);
    // A rect of `size` whose long (local y) side points along `direction`, centred at `centre`.
    static engine::Image& Bar(engine::Node& parent, const char* name, engine::Vec3 centre, engine::Vec2 size,
                              engine::Vec2 direction, engine::Color tint);

    // Three blades round a hub.
    static engine::Node& Rotor(engine::Node& parent, engine::Vec3 position, float size, engine::Color tint);
    // A mallet leaning right: a handle with a head across its top.
    static engine::Node& Mallet(engine::Node& parent, engine::Vec3 position, float size, engine::Color tint);
    // Two curved arrows chasing each other round a circle.
    static engine::Node& SwapArrows(engine::Node& parent, engine::Vec3 position, float size,
                                    engine::Color tint);
    static engine::Node& Padlock(engine::Node& parent, engine::Vec3 position, float size, engine::Color tint,
                                 engine::Color hole);
    // Three stacked bars.
    static engine::Node& Menu(engine::Node& parent, engine::Vec3 position, float size, engine::Color tint);
    // A circular arrow: a ring open at the top right with its head there.
    static engine::Node& Retry(engine::Node& parent, engine::Vec3 position, float size, engine::Color tint);
    // A triangle pointing right, from three bars: the "watch" mark on rewarded buttons.
    static engine::Node& Play(engine::Node& parent, engine::Vec3 position, float size, engine::Color tint);

private:
    // An arrowhead whose tip is at `tip`, pointing along `direction`.
    static void Chevron(engine::Node& parent, engine::Vec3 tip, engine::Vec2 direction, float arm,
                        float thickness, engine::Color tint);
};

} // namespace tenfold
