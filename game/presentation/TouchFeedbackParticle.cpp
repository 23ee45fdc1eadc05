#include "game/presentation/TouchFeedbackParticle.h"

namespace tenfold {

// The pooled sparkle lands with the merge effects; until then nothing is shown.
void TouchFeedbackParticle::Create(engine::Vec2 position) {
    (void)position;
}

} // namespace tenfold
