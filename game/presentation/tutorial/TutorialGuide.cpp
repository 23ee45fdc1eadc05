/*
 * Forwards the tutorial's requests to the static functions of HandAnimation and
 * TutorialAffirmationText, holding no state itself.
 */
#include "game/presentation/tutorial/TutorialGuide.h"

#include "game/presentation/tutorial/HandAnimation.h"
#include "game/presentation/tutorial/TutorialAffirmationText.h"

#include <utility>

namespace tenfold {

void TutorialGuide::ShowHand(std::vector<engine::Vec3> path, float duration) {
    // The path arrives by value and is moved on, so its points are not copied again here.
    HandAnimation::Create(std::move(path), duration);
}

void TutorialGuide::KillHand() {
    HandAnimation::Kill();
}

void TutorialGuide::PinText(int index) {
    TutorialAffirmationText::Pin(index);
}

void TutorialGuide::FlashText(int index) {
    TutorialAffirmationText::Create(index);
}

void TutorialGuide::UnpinText() {
    TutorialAffirmationText::Unpin();
}

} // namespace tenfold
