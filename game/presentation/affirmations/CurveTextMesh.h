#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Routine.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class TextRenderer;
}

namespace tenfold {

// Bends a one-line text along a curve: while enabled it lays the text out again every REFRESH_SECONDS and
// lifts and turns each character to follow VertexCurve across the text's width.
class CurveTextMesh : public engine::Component {
public:
    static constexpr float REFRESH_SECONDS = 0.1f;

    // How one character follows the curve: lifted by Lift (the text's units, up) and turned by Angle
    // degrees (counter-clockwise) about its baseline middle.
    struct GlyphBend {
        float Lift = 0.f;
        float Angle = 0.f;
    };

    // Across the text, 0 at its left edge and 1 at its right; the values are lifts in CurveScale units.
    engine::AnimationCurve VertexCurve = DefaultCurve();
    float AngleMultiplier = 1.f;
    float SpeedMultiplier = 1.f;
    float CurveScale = 1.f;
    // The text to bend; the node's own text when not given.
    engine::TextRenderer* Text = nullptr;

    static engine::AnimationCurve DefaultCurve();

    // The bend of the character whose baseline middle is at `middleX`, in a text spanning minX..maxX: the
    // curve's value at the character's share of the width (scaled) is its lift, and the curve's slope there
    // its angle, as the angle between the x axis and the way to a point 0.0001 of the width further, taken
    // as 360 minus that angle when the way does not go up. A text of no width is lifted by its value at 0
    // and not turned.
    static GlyphBend Bend(float minX, float maxX, float middleX, const engine::AnimationCurve& curve,
                          float curveScale);

    // Lays the text out now and gives every character its bend.
    void Refresh();

protected:
    void OnEnable() override;

private:
    engine::Routine RefreshLoop();

    std::vector<engine::GlyphBox> _boxes;
};

} // namespace tenfold
