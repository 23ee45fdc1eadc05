/*
 * Samples a world-space polyline at evenly spaced distances and projects each sample to the
 * canvas. The corners are cut first, then the new line is measured, then one segment cursor walks
 * along it. That cursor only moves forward, so frames have to be visited in rising order.
 */
#include "support/PointerPath.h"

#include <cmath>
#include <numbers>

namespace tenfold::harness {

namespace {

// The wobble's wave length along the path, in world units: a little under a cell.
constexpr float WOBBLE_WAVE = 0.9f;
constexpr float CORNER_CUT = 0.25f;

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
    return a + (b - a) * t;
}

// Leaves z out, so two points that differ only in depth count as zero apart.
float Length(engine::Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Replaces each inner point with two, so n points become 2n - 2. A corner at (4,0) between (0,0)
// and (4,4) turns into (3,0) and (4,1).
std::vector<engine::Vec3> RoundCorners(const std::vector<engine::Vec3>& path) {
    if (path.size() < 3) {
        return path;
    }
    std::vector<engine::Vec3> rounded{path.front()};
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        rounded.push_back(Lerp(path[i], path[i - 1], CORNER_CUT));
        rounded.push_back(Lerp(path[i], path[i + 1], CORNER_CUT));
    }
    rounded.push_back(path.back());
    return rounded;
}

} // namespace

std::vector<engine::Vec2> HumanDrag(const std::vector<engine::Vec3>& path, const engine::Camera& camera,
                                    int frames, float wobble) {
    std::vector<engine::Vec2> points;
    if (path.empty() || frames < 1) {
        return points;
    }
    const std::vector<engine::Vec3> line = RoundCorners(path);
    float total = 0.f;
    for (size_t i = 1; i < line.size(); ++i) {
        total += Length(line[i] - line[i - 1]);
    }
    size_t segment = 1;
    float segmentStart = 0.f;
    for (int frame = 0; frame <= frames; ++frame) {
        const float travelled = total * static_cast<float>(frame) / static_cast<float>(frames);
        // The size check keeps the cursor on the last segment when rounding pushes the distance
        // past the end.
        while (segment + 1 < line.size() &&
               travelled > segmentStart + Length(line[segment] - line[segment - 1])) {
            segmentStart += Length(line[segment] - line[segment - 1]);
            ++segment;
        }
        if (line.size() == 1) {
            points.push_back(camera.WorldToCanvas(line.front()));
            continue;
        }
        const engine::Vec3 from = line[segment - 1];
        const engine::Vec3 to = line[segment];
        const float length = Length(to - from);
        // A zero-length segment would divide by zero, so its end point is taken instead.
        const float along = length > 0.f ? std::fmin((travelled - segmentStart) / length, 1.f) : 1.f;
        engine::Vec3 point = Lerp(from, to, along);
        // The last frame skips the wobble to land exactly on the path's end; the first needs no
        // such case, as sin(0) is 0.
        if (length > 0.f && frame < frames) {
            const engine::Vec3 side{-(to.y - from.y) / length, (to.x - from.x) / length, 0.f};
            point += side * (wobble * std::sin(2.f * std::numbers::pi_v<float> * travelled / WOBBLE_WAVE));
        }
        points.push_back(camera.WorldToCanvas(point));
    }
    return points;
}

} // namespace tenfold::harness
