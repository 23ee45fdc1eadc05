#pragma once

#include "engine/core/Vector.h"

#include <algorithm>
#include <cmath>

namespace tenfold {

// WCAG 2 relative luminance and contrast ratio, so colours that carry text are chosen by how well they
// read, not by eye.
struct ColorContrast {
    static float RelativeLuminance(engine::Color c) {
        return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
    }
    // From 1 (the same) to 21 (black on white), whichever colour is lighter.
    static float Ratio(engine::Color a, engine::Color b) {
        const float la = RelativeLuminance(a);
        const float lb = RelativeLuminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    }
    // Of the two candidates, the one that contrasts more with the background.
    static engine::Color BetterOn(engine::Color background, engine::Color first, engine::Color second) {
        return Ratio(background, first) >= Ratio(background, second) ? first : second;
    }

private:
    static float Linear(float channel) {
        return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    }
};

} // namespace tenfold
