/*
 * Turns a set of time and value keys into a curve that can be read at any time. Construction sorts
 * the keys and then derives one tangent per key, so both arrays share an index. Evaluation clamps
 * to the end values, finds the segment by binary search and blends its two keys, using the
 * tangents only when smooth.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine {

namespace {

// Keys at equal times give 0 instead of a division by zero, which also makes the tangents beside a
// jump flat.
float Slope(const CurveKey& a, const CurveKey& b) {
    const float width = b.Time - a.Time;
    return width > 0.f ? (b.Value - a.Value) / width : 0.f;
}

// Limit that keeps a Hermite segment from overshooting its end values (Fritsch and Carlson).
constexpr float MAX_TANGENT_RATIO = 3.f;

} // namespace

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys, Interpolation interpolation)
    : _keys(std::move(keys)), _interpolation(interpolation) {
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.Time < b.Time; });
    ComputeTangents();
}

void AnimationCurve::ComputeTangents() {
    const std::size_t count = _keys.size();
    _tangents.assign(count, 0.f);
    if (count < 2) {
        return;
    }
    _tangents.front() = Slope(_keys[0], _keys[1]);
    _tangents.back() = Slope(_keys[count - 2], _keys[count - 1]);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const float before = Slope(_keys[i - 1], _keys[i]);
        const float after = Slope(_keys[i], _keys[i + 1]);
        if (before * after <= 0.f) {
            // A peak, a dip or a flat stretch: a flat tangent keeps the curve from passing the key.
            continue;
        }
        const float span = _keys[i + 1].Time - _keys[i - 1].Time;
        // Both slopes are nonzero here, so span is above 0. Keys (0,0), (1,1), (2,9) give slopes 1
        // and 8: the tangent 4.5 is cut to the limit 3.
        float tangent = (_keys[i + 1].Value - _keys[i - 1].Value) / span;
        const float limit = MAX_TANGENT_RATIO * std::min(std::abs(before), std::abs(after));
        tangent = std::clamp(tangent, -limit, limit);
        _tangents[i] = tangent;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.f;
    }
    // Negated so that NaN, which fails every comparison, returns here and never reaches the
    // search.
    if (!(time > _keys.front().Time)) {
        return _keys.front().Value;
    }
    if (time >= _keys.back().Time) {
        return _keys.back().Value;
    }
    // The first key after `time`; there is one before it, since time lies inside the keys.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const CurveKey& key) { return t < key.Time; });
    const auto index = static_cast<std::size_t>(next - _keys.begin());
    const CurveKey& a = _keys[index - 1];
    const CurveKey& b = _keys[index];
    // Above 0 even with duplicate times, since a.Time <= time < b.Time.
    const float width = b.Time - a.Time;
    const float s = (time - a.Time) / width;
    if (_interpolation == Interpolation::Linear) {
        return a.Value + (b.Value - a.Value) * s;
    }
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor width.
    return h00 * a.Value + h10 * width * _tangents[index - 1] + h01 * b.Value +
           h11 * width * _tangents[index];
}

} // namespace engine
