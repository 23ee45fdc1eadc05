#pragma once

#include "engine/core/Vector.h"

namespace engine {

// Where the 1080 x 1920 canvas sits in an area (a window or its drawable pixels): as large as fits with its
// 9:16 shape kept, centred, the rest left to bars.
struct Letterbox {
    float Scale = 1.f;
    Vec2 Offset;

    static Letterbox Fit(float width, float height);

    Vec2 ToArea(Vec2 canvasPoint) const { return Offset + canvasPoint * Scale; }
    Vec2 ToCanvas(Vec2 areaPoint) const {
        return Scale > 0.f ? (areaPoint - Offset) * (1.f / Scale) : Vec2{};
    }
    // The canvas rectangle in whole area pixels.
    struct PixelRect {
        int X = 0;
        int Y = 0;
        int Width = 0;
        int Height = 0;
    };
    PixelRect CanvasRect() const;
};

} // namespace engine
