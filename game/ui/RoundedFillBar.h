#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace tenfold {

// A bar that fills by width: its rectangle keeps its left edge and pulls its right edge in by
// MaxWidth - MaxWidth x fill. The component's node stands at the bar's left edge; Rect is the fill image,
// on a child node that the bar moves so the left edge stays put.
class RoundedFillBar : public engine::Component {
public:
    engine::Image* Rect = nullptr;
    float MaxWidth = 600.f;
    // When false the full width follows the parent's image (the bar's track), as laid out.
    bool CanModifyWidth = true;

    void SetFillAmount(float value);
    float GetFillAmount() const { return _fillPercentage; }
    // How far the right edge is pulled in, in reference pixels.
    float RightInset() const { return _rightInset; }

private:
    float FullWidth() const;

    float _fillPercentage = 0.f;
    float _rightInset = 0.f;
};

} // namespace tenfold
