#pragma once

#include "engine/core/Vector.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class PathType { Linear, CubicBezier };

// A path walked at constant speed: PointAt takes the fraction of the length travelled, not a curve
// parameter. Bézier segments are measured through a table of samples and evaluated on the true curve.
class Path {
public:
    Path() = default;
    // Straight segments through the points in order.
    static Path Linear(const std::vector<Vec3>& points);
    // Cubic Bézier segments: the start, then per segment two control points and the segment's end
    // (3k + 1 points); an incomplete last segment is left out.
    static Path CubicBezier(const std::vector<Vec3>& points);

    float Length() const { return _length; }
    size_t SegmentCount() const { return _segments.size(); }
    // The point after travelling this fraction (clamped to [0, 1]) of the length.
    Vec3 PointAt(float fraction) const;

private:
    struct Segment {
        Vec3 from;
        Vec3 control1;
        Vec3 control2;
        Vec3 to;
        bool curved = false;
    };
    struct Sample {
        float distance = 0.f;
        float u = 0.f;
        uint32_t segment = 0;
    };

    static Vec3 Evaluate(const Segment& segment, float u);
    void Measure();

    Vec3 _start;
    std::vector<Segment> _segments;
    std::vector<Sample> _samples;
    float _length = 0.f;
};

} // namespace engine
