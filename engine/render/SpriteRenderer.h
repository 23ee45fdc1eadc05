#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

// Procedural shapes the renderer can draw without art files. Ring is an annulus filling the size (a stadium
// when the size is not square) with a band of RingWidth; Shadow is a rounded rectangle of the size and
// corner radius, softened over ShadowBlur outside it.
enum class SpriteShape { None, Rect, RoundedRect, Circle, Glow, Ring, Shadow };

// A world-space sprite: a named sprite (drawn by the game) or a procedural shape, tinted by Color, drawn by
// (sorting layer, order).
class SpriteRenderer : public Component {
public:
    std::string Sprite;
    SpriteShape Shape = SpriteShape::RoundedRect;
    Vec2 Size{1.f, 1.f};
    float CornerRadius = 0.2f;
    // Ring: the band's width in local units.
    float RingWidth = 0.1f;
    // Shadow: how far outside the size it fades to nothing, in local units.
    float ShadowBlur = 0.2f;
    Color Tint = Color::White();
    int SortingLayer = 0;
    int SortingOrder = 0;
    bool Visible = true;

    // Takes another renderer's look (for copies made from a template).
    void CopyLookFrom(const SpriteRenderer& other) {
        Sprite = other.Sprite;
        Shape = other.Shape;
        Size = other.Size;
        CornerRadius = other.CornerRadius;
        RingWidth = other.RingWidth;
        ShadowBlur = other.ShadowBlur;
        Tint = other.Tint;
        SortingLayer = other.SortingLayer;
        SortingOrder = other.SortingOrder;
        Visible = other.Visible;
    }
};

} // namespace engine
