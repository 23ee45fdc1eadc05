#pragma once

#include "engine/core/Vector.h"

#include <vector>

namespace tenfold {

// What the tutorial shows beside the board: the pointing hand and the text over it. The presentation
// implements it and the composition root registers it, so the tutorial needs no view of its own.
class ITutorialGuide {
public:
    virtual ~ITutorialGuide() = default;

    // The hand appears at the first point (world space) and moves through the others over `duration`
    // seconds at constant speed; then it hides itself.
    virtual void ShowHand(std::vector<engine::Vec3> path, float duration) = 0;
    virtual void KillHand() = 0;
    // Text entry `index` (see TutorialTextIndex) until another text replaces it or UnpinText.
    virtual void PinText(int index) = 0;
    // Text entry `index` for a moment, then gone.
    virtual void FlashText(int index) = 0;
    // Hides a pinned text; a flashed one runs its course.
    virtual void UnpinText() = 0;
};

} // namespace tenfold
