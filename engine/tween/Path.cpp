/*
 * Builds paths from points and finds the position at a given fraction of their length. The two
 * factories fill the segment list and then call Measure, which records the running distance at
 * sample points; PointAt searches that table and evaluates the segment it lands in. The table
 * describes the segments as they were when measured, so a change to them needs a new Measure.
 */
#include "engine/tween/Path.h"

#include <algorithm>

namespace engine {

namespace {

// Between samples the curve parameter is interpolated linearly, so the speed error shrinks with the
// sample spacing: this keeps it well under a percent on strongly uneven segments.
constexpr int SAMPLES_PER_CURVE = 256;

} // namespace

Path Path::Linear(const std::vector<Vec3>& points) {
    Path path;
    if (points.empty()) {
        return path;
    }
    path._start = points.front();
    // A single point makes no segment; PointAt then returns _start for every fraction.
    for (size_t i = 1; i < points.size(); ++i) {
        path._segments.push_back({points[i - 1], points[i - 1], points[i], points[i], false});
    }
    path.Measure();
    return path;
}

Path Path::CubicBezier(const std::vector<Vec3>& points) {
    Path path;
    if (points.empty()) {
        return path;
    }
    path._start = points.front();
    // Neighbouring segments share a point, hence the step of 3: 7 points give segments at 0 and 3,
    // while 6 points give only the first.
    for (size_t i = 0; i + 3 < points.size(); i += 3) {
        path._segments.push_back({points[i], points[i + 1], points[i + 2], points[i + 3], true});
    }
    path.Measure();
    return path;
}

Vec3 Path::Evaluate(const Segment& segment, float u) {
    if (!segment.curved) {
        return Vec3::Lerp(segment.from, segment.to, u);
    }
    const float v = 1.f - u;
    return segment.from * (v * v * v) + segment.control1 * (3.f * v * v * u) +
           segment.control2 * (3.f * v * u * u) + segment.to * (u * u * u);
}

void Path::Measure() {
    _samples.clear();
    _samples.push_back({0.f, 0.f, 0});
    float distance = 0.f;
    for (size_t s = 0; s < _segments.size(); ++s) {
        const Segment& segment = _segments[s];
        // A straight segment needs just its end as a sample, because distance along it grows
        // evenly with u.
        const int steps = segment.curved ? SAMPLES_PER_CURVE : 1;
        Vec3 previous = segment.from;
        for (int k = 1; k <= steps; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(steps);
            const Vec3 point = Evaluate(segment, u);
            distance += Vec3::Distance(previous, point);
            _samples.push_back({distance, u, static_cast<uint32_t>(s)});
            previous = point;
        }
    }
    _length = distance;
}

Vec3 Path::PointAt(float fraction) const {
    if (_segments.empty()) {
        return _start;
    }
    const float distance = std::clamp(fraction, 0.f, 1.f) * _length;
    // The search starts at the second sample so that the one before the result always exists. It
    // relies on distances that never decrease, which Measure ensures by only adding lengths.
    const auto after = std::lower_bound(_samples.begin() + 1, _samples.end(), distance,
                                        [](const Sample& sample, float d) { return sample.distance < d; });
    if (after == _samples.end()) {
        return _segments.back().to;
    }
    const Sample& b = *after;
    const Sample& a = *(after - 1);
    // The sample before may end the previous segment: it is this segment's start then.
    const float fromU = a.segment == b.segment ? a.u : 0.f;
    // With straight segments of length 3 and 1, fraction 0.875 is distance 3.5: b is the sample at
    // 4, a the one at 3, and t = 0.5 gives the middle of the second segment. A zero span, from
    // coinciding points, would divide by zero, so t stays 0.
    const float span = b.distance - a.distance;
    const float t = span > 0.f ? (distance - a.distance) / span : 0.f;
    return Evaluate(_segments[b.segment], fromU + (b.u - fromU) * t);
}

} // namespace engine
