#include "game/presentation/affirmations/ComboStreakFactory.h"

namespace tenfold {

void ComboStreakFactory::LinesCleared(engine::Vec3 position, int comboCount, int score) {
    (void)position;
    (void)comboCount;
    (void)score;
}

} // namespace tenfold
