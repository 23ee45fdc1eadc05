#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <vector>

namespace engine {

// A ribbon behind a moving node: the node's world positions of the last Lifetime seconds of game time,
// oldest first, its colour blended from StartColor (the head) to EndColor (the tail). The points start
// over whenever the node is shown or hidden, so a pooled effect never draws a line from where it was.
class TrailRenderer : public Component {
public:
    struct Point {
        Vec3 Position;
        double Birth = 0.0;
    };

    float Lifetime = 0.2f;
    float Width = 0.2f;
    // A new point is kept only this far from the last one.
    float MinVertexDistance = 0.05f;
    Color StartColor = Color::White();
    Color EndColor = Color::Clear();
    int SortingLayer = 0;
    int SortingOrder = 0;

    const std::vector<Point>& Points() const { return _points; }
    void Clear() { _points.clear(); }

protected:
    // Its points age out by time.
    bool WantsNextFrame() const override { return !_points.empty(); }
    void OnEnable() override { Clear(); }
    void OnDisable() override { Clear(); }
    void Update() override {
        const double now = GetWorld().GetClock().Time();
        std::erase_if(_points, [this, now](const Point& point) {
            return now - point.Birth > static_cast<double>(Lifetime);
        });
        const Vec3 position = GetNode().WorldPosition();
        if (_points.empty() || Vec3::Distance(_points.back().Position, position) >= MinVertexDistance) {
            _points.push_back({position, now});
        }
    }

private:
    std::vector<Point> _points;
};

} // namespace engine
