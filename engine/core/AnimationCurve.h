#pragma once

#include <vector>

namespace engine {

// One key of a curve: the value the curve takes at a time.
struct CurveKey {
    float Time = 0.f;
    float Value = 0.f;

    constexpr bool operator==(const CurveKey&) const = default;
};

// A piecewise curve through its keys, usually over [0, 1]. Before the first key and after the last it
// holds the end values. Linear joins the keys with straight lines; Smooth uses cubic Hermite segments
// whose tangents are chosen from the neighbouring keys, flattened at a peak or dip and limited so that
// the curve never overshoots between two keys (monotone keys give a monotone curve).
class AnimationCurve {
public:
    enum class Interpolation { Linear, Smooth };

    // No keys: evaluates to 0 everywhere.
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (keys with equal times keep their order, and the
    // curve jumps to the later one there).
    explicit AnimationCurve(std::vector<CurveKey> keys, Interpolation interpolation = Interpolation::Smooth);

    static AnimationCurve Constant(float value) { return AnimationCurve({{0.f, value}}); }
    static AnimationCurve Line(float start, float end) {
        return AnimationCurve({{0.f, start}, {1.f, end}}, Interpolation::Linear);
    }

    // A NaN time reads as the start of the curve.
    float Evaluate(float time) const;

    const std::vector<CurveKey>& Keys() const { return _keys; }
    Interpolation GetInterpolation() const { return _interpolation; }

private:
    void ComputeTangents();

    std::vector<CurveKey> _keys;
    // Slope of the curve at each key (Smooth only).
    std::vector<float> _tangents;
    Interpolation _interpolation = Interpolation::Smooth;
};

} // namespace engine
