#pragma once

#include "engine/input/PointerTarget.h"
#include "engine/ui/Button.h"
#include "game/ui/ScreenTemplates.h"

namespace engine {
class CanvasGroup;
}

namespace tenfold {

class GameReviveView;

// The touch area over the board behind the revive pop-up: while a finger is down on it the pop-up is
// invisible and the countdown stands still, so the player can look at the board. Covers the whole canvas
// below the pop-up's buttons.
class GameReviveBoardView : public engine::PointerTarget {
public:
    // As the other pop-ups' scrims: below the pop-up's own buttons, above the HUD's and every world object.
    static constexpr int64_t PICK_ORDER =
        engine::Button::UI_PICK_ORDER + ScreenTemplates::BLOCKER_SORTING_ORDER;

    engine::CanvasGroup* CanvasGroup = nullptr;
    GameReviveView* ReviveView = nullptr;

    bool HitTest(const engine::Camera& camera, engine::Vec2 canvasPoint) const override;
    int64_t PickOrder() const override { return PICK_ORDER; }
    void OnPointerDown(engine::Vec2 canvasPoint) override;
    void OnPointerUp(engine::Vec2 canvasPoint) override;

    bool IsPeeking() const { return !_canShow; }

private:
    bool _canShow = true;
};

} // namespace tenfold
