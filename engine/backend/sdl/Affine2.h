#pragma once

#include "engine/core/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <numbers>

namespace engine {

// A 2D affine map: a point p goes to Origin + AxisX * p.x + AxisY * p.y. The renderer keeps one per node,
// built top-down, instead of walking each node's parent chain for every corner it draws.
struct Affine2 {
    Vec2 Origin;
    Vec2 AxisX{1.f, 0.f};
    Vec2 AxisY{0.f, 1.f};

    constexpr Vec2 Apply(Vec2 p) const { return Origin + AxisX * p.x + AxisY * p.y; }
    constexpr Vec2 ApplyLinear(Vec2 v) const { return AxisX * v.x + AxisY * v.y; }
    // This map applied after inner.
    constexpr Affine2 After(const Affine2& inner) const {
        return {Apply(inner.Origin), ApplyLinear(inner.AxisX), ApplyLinear(inner.AxisY)};
    }
    // Negative when the map mirrors, as the camera does (world y up, canvas y down).
    constexpr float Determinant() const { return AxisX.x * AxisY.y - AxisX.y * AxisY.x; }

    // The node's own scale, rotation and position, matching Node::TransformPoint.
    static Affine2 Local(const Node& node) {
        const float radians = node.LocalRotation * std::numbers::pi_v<float> / 180.f;
        const float c = node.LocalRotation == 0.f ? 1.f : std::cos(radians);
        const float s = node.LocalRotation == 0.f ? 0.f : std::sin(radians);
        const Vec3& scale = node.LocalScale;
        return {{node.LocalPosition.x, node.LocalPosition.y},
                {c * scale.x, s * scale.x},
                {-s * scale.y, c * scale.y}};
    }

    // World units to canvas reference pixels.
    static Affine2 View(const Camera& camera) {
        const float ppu = camera.PixelsPerUnit();
        const Vec2 origin = camera.WorldToCanvas(Vec3{});
        return {origin, {ppu, 0.f}, {0.f, -ppu}};
    }
};

} // namespace engine
