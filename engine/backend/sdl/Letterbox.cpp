/*
 * Fits the canvas by its tighter axis and centres it: a 1920 x 1080 area gives scale min(1920 /
 * 1080, 1080 / 1920) = 0.5625, a canvas 607.5 wide and an x offset of 656.25.
 */
#include "engine/backend/sdl/Letterbox.h"

#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(float width, float height) {
    if (width <= 0.f || height <= 0.f) {
        // Scale 0 marks an area without size; ToCanvas tests for it before dividing.
        return {0.f, {}};
    }
    const float scale = std::min(width / Camera::CANVAS_WIDTH, height / Camera::CANVAS_HEIGHT);
    const Vec2 offset{(width - Camera::CANVAS_WIDTH * scale) * 0.5f,
                      (height - Camera::CANVAS_HEIGHT * scale) * 0.5f};
    return {scale, offset};
}

// Rounds the edges and takes the size from them, so it agrees with the rounded borders: edges
// 656.25 and 1263.75 become 656 and 1264, a width of 608.
Letterbox::PixelRect Letterbox::CanvasRect() const {
    const auto left = static_cast<int>(std::lround(Offset.x));
    const auto top = static_cast<int>(std::lround(Offset.y));
    const auto right = static_cast<int>(std::lround(Offset.x + Camera::CANVAS_WIDTH * Scale));
    const auto bottom = static_cast<int>(std::lround(Offset.y + Camera::CANVAS_HEIGHT * Scale));
    return {left, top, right - left, bottom - top};
}

} // namespace engine
