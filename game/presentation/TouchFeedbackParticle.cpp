/*
 * Hands the canvas position on to TouchSparkle, which makes the sparkle from it.
 */
#include "game/presentation/TouchFeedbackParticle.h"

#include "game/presentation/effects/TouchSparkle.h"

namespace tenfold {

void TouchFeedbackParticle::Create(engine::Vec2 position) {
    TouchSparkle::CreateAtCanvas(position);
}

} // namespace tenfold
