/*
 * Turns a fill fraction into the fill image's width and position, against a full width that is
 * fixed or read from the parent's image.
 */
#include "game/ui/RoundedFillBar.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace tenfold {

float RoundedFillBar::FullWidth() const {
    if (CanModifyWidth) {
        return MaxWidth;
    }
    const engine::Node* parent = GetNode().Parent();
    const engine::Image* track = parent != nullptr ? parent->GetComponent<engine::Image>() : nullptr;
    return track != nullptr ? track->Size.x : MaxWidth;
}

void RoundedFillBar::SetFillAmount(float value) {
    _fillPercentage = value;
    const float width = FullWidth();
    // Fractions outside 0 to 1 draw as empty or full. At width 600, 0.25 gives an inset of 450,
    // leaving 150 centred at x 75.
    _rightInset = std::clamp(width - width * value, 0.f, width);
    if (Rect == nullptr) {
        return;
    }
    const float shown = width - _rightInset;
    Rect->Size.x = shown;
    // Images are centred on their node: keep the left edge at the bar's origin.
    Rect->GetNode().LocalPosition.x = shown * 0.5f;
}

} // namespace tenfold
