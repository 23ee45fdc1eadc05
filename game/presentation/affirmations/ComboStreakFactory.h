#pragma once

#include "engine/core/Vector.h"

namespace tenfold {

// The combo banner and the points text of a move. The banner lands with the affirmations work.
class ComboStreakFactory {
public:
    static void LinesCleared(engine::Vec3 position, int comboCount, int score);
};

} // namespace tenfold
