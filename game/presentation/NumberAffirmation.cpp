#include "game/presentation/NumberAffirmation.h"

namespace tenfold {

// The text comes with the affirmations; until then nothing is shown.
void NumberAffirmation::Create(engine::Vec3 position, int count) {
    (void)position;
    (void)count;
}

void NumberAffirmation::Hide() {}

} // namespace tenfold
