#pragma once

#include "engine/core/Vector.h"

namespace engine {

// The world camera: orthographic, looking at Center, showing HalfHeight world units above and below it
// over the canvas (reference pixels, origin top-left, y down).
class Camera {
public:
    static constexpr float CANVAS_WIDTH = 1080.f;
    static constexpr float CANVAS_HEIGHT = 1920.f;

    Vec2 Center;
    float HalfHeight = 5.f;

    float PixelsPerUnit() const { return CANVAS_HEIGHT * 0.5f / HalfHeight; }
    Vec2 WorldToCanvas(Vec3 world) const {
        const float ppu = PixelsPerUnit();
        return {CANVAS_WIDTH * 0.5f + (world.x - Center.x) * ppu,
                CANVAS_HEIGHT * 0.5f - (world.y - Center.y) * ppu};
    }
    Vec3 CanvasToWorld(Vec2 canvas) const {
        const float ppu = PixelsPerUnit();
        return {Center.x + (canvas.x - CANVAS_WIDTH * 0.5f) / ppu,
                Center.y - (canvas.y - CANVAS_HEIGHT * 0.5f) / ppu, 0.f};
    }
};

} // namespace engine
