/*
 * Bends a line of text by giving each glyph a lift and an angle read from a curve. Enabling starts
 * a routine that refreshes at once and then at a fixed interval, so changes to the text or the
 * curve show at the next pass. Refresh measures the glyph boxes and Bend does the arithmetic for
 * one glyph.
 */
#include "game/presentation/affirmations/CurveTextMesh.h"

#include "engine/core/Scheduler.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tenfold {

namespace {

// The step to the second point of the slope, as a share of the text's width.
constexpr float SLOPE_STEP = 0.0001f;
constexpr float DEGREES_PER_RADIAN = 180.f / std::numbers::pi_v<float>;

} // namespace

engine::AnimationCurve CurveTextMesh::DefaultCurve() {
    return engine::AnimationCurve({{0.f, 0.f}, {0.25f, 2.f}, {0.5f, 0.f}, {0.75f, 2.f}, {1.f, 0.f}});
}

CurveTextMesh::GlyphBend CurveTextMesh::Bend(float minX, float maxX, float middleX,
                                             const engine::AnimationCurve& curve, float curveScale) {
    const float width = maxX - minX;
    // Written as a negated test so that a NaN width is caught as well as zero and negative ones,
    // before the division.
    if (!(width > 0.f)) {
        return {curve.Evaluate(0.f) * curveScale, 0.f};
    }
    // The curve holds its end values past its ends: it is read once across the text, never repeated.
    const float x0 = (middleX - minX) / width;
    const float x1 = x0 + SLOPE_STEP;
    const float y0 = curve.Evaluate(x0) * curveScale;
    const float y1 = curve.Evaluate(x1) * curveScale;
    // This reduces to SLOPE_STEP times the width, in the text's units like dy, so the angle is a
    // true one: a width of 10 gives 0.001.
    const float dx = x1 * width + minX - middleX;
    const float dy = y1 - y0;
    const float length = std::hypot(dx, dy);
    const float unsignedAngle =
        length > 0.f ? std::acos(std::clamp(dx / length, -1.f, 1.f)) * DEGREES_PER_RADIAN : 0.f;
    // acos loses the sign of dy, so it is restored here: a rise of 45 degrees stays 45, a fall of
    // 45 becomes 315, and a level curve gives 360, a full turn.
    return {y0, dy > 0.f ? unsignedAngle : 360.f - unsignedAngle};
}

void CurveTextMesh::OnEnable() {
    if (Text == nullptr) {
        Text = GetNode().GetComponent<engine::TextRenderer>();
    }
    StartRoutine(RefreshLoop());
}

engine::Routine CurveTextMesh::RefreshLoop() {
    while (true) {
        Refresh();
        co_await engine::Wait(REFRESH_SECONDS);
    }
}

void CurveTextMesh::Refresh() {
    if (Text == nullptr) {
        return;
    }
    engine::TextLayout::LayOut(*Text, GetWorld().TextMeasure(), _boxes);
    // Resized before the empty check, so a text that became empty keeps no old bends.
    Text->Glyphs.resize(_boxes.size());
    if (_boxes.empty()) {
        return;
    }
    // Taking the first and last box as the text's edges relies on the boxes running left to right
    // on one line.
    const float minX = _boxes.front().Left;
    const float maxX = _boxes.back().Right;
    for (size_t i = 0; i < _boxes.size(); ++i) {
        const GlyphBend bend = Bend(minX, maxX, _boxes[i].Middle(), VertexCurve, CurveScale);
        Text->Glyphs[i] = {{0.f, bend.Lift}, bend.Angle};
    }
}

} // namespace tenfold
