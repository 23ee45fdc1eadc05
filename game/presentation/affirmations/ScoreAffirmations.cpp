#include "game/presentation/affirmations/ScoreAffirmations.h"

namespace tenfold {

void ScoreAffirmations::Create(engine::Vec3 position, int score, bool hasDelay) {
    (void)position;
    (void)score;
    (void)hasDelay;
}

} // namespace tenfold
