#pragma once

#include "engine/core/Vector.h"

namespace tenfold {

class ComboStreak;

// Where a move's points and combos show: the combo banner from its pool ("ComboStreakBanner" under
// "ComboStreakContainer"), or the points alone as a text affirmation.
class ComboStreakFactory {
public:
    static constexpr const char* TEMPLATE_NAME = "ComboStreakBanner";
    static constexpr const char* CONTAINER_NAME = "ComboStreakContainer";

    // A combo above 0 shows the banner for it and then the points; otherwise the points ("+" and the
    // score) show at once.
    static void LinesCleared(engine::Vec3 position, int comboCount, int score);
    // A banner from the pool, initialised; null without a world or a template.
    static ComboStreak* Create(engine::Vec3 position, int comboCount, int score);
    // Back to the pool, for the banner that finished.
    static void Release(ComboStreak& banner);
};

} // namespace tenfold
