#pragma once

#include "game/gameplay/tutorial/ITutorialGuide.h"

namespace tenfold {

// The tutorial's hand and text as the presentation draws them.
class TutorialGuide final : public ITutorialGuide {
public:
    void ShowHand(std::vector<engine::Vec3> path, float duration) override;
    void KillHand() override;
    void PinText(int index) override;
    void FlashText(int index) override;
    void UnpinText() override;
};

} // namespace tenfold
