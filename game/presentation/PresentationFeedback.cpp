/*
 * Passes each feedback call straight to a static function of the presentation class that handles
 * it, with the arguments unchanged. The object holds no state, so what a call shows or hides
 * depends on those classes alone.
 */
#include "game/presentation/PresentationFeedback.h"

#include "game/presentation/CameraShaker.h"
#include "game/presentation/ComboFillBar.h"
#include "game/presentation/NumberAffirmation.h"
#include "game/presentation/TouchFeedbackParticle.h"

namespace tenfold {

void PresentationFeedback::BlockPlaced() {
    CameraShaker::BlockPlaced();
}

void PresentationFeedback::ShowComboFill(float value, engine::Color color) {
    ComboFillBar::Show(value, color);
}

void PresentationFeedback::ShowNumberPreview(engine::Vec3 position, int count) {
    NumberAffirmation::Create(position, count);
}

void PresentationFeedback::HideNumberPreview() {
    NumberAffirmation::Hide();
}

void PresentationFeedback::TouchFeedback(engine::Vec2 canvasPosition) {
    TouchFeedbackParticle::Create(canvasPosition);
}

} // namespace tenfold
