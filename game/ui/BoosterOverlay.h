#pragma once

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
} // namespace engine

namespace tenfold {

class PowerUpButton;

// The dimming layer shown while a hammer or a swap is armed, with that booster's hint. Its close buttons
// are the dimmed bands above and below the board: a press there disarms the booster. The armed button
// sits above it while it is shown.
class BoosterOverlay : public engine::Component {
public:
    // Above the footer's buttons, so the bands take the presses there.
    static constexpr int SORTING_ORDER = 100;
    // The armed button, above the bands.
    static constexpr int ARMED_BUTTON_SORTING_ORDER = SORTING_ORDER + 1;

    engine::Button* CloseButtonTop = nullptr;
    engine::Button* CloseButtonBot = nullptr;
    engine::Node* SwapState = nullptr;
    engine::Node* HammerState = nullptr;

    void Show(PowerUpButton* powerUpButton);
    void Hide();
    bool IsActive() const;
    // Disarms the armed button and closes.
    void OnCloseButtonPressed();

    PowerUpButton* ArmedButton() const { return _powerUpButton; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PowerUpButton* _powerUpButton = nullptr;
    engine::EventToken _topToken = 0;
    engine::EventToken _botToken = 0;
    engine::WeakRef<engine::Button> _subscribedTop;
    engine::WeakRef<engine::Button> _subscribedBot;
};

} // namespace tenfold
