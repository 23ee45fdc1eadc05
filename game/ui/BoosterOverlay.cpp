/*
 * Shows and hides the layer by switching its own node, and listens to the close buttons while
 * enabled. Show records the armed button and picks its hint; a close press hands that button to
 * the input handler first and then toggles the button's overlay.
 */
#include "game/ui/BoosterOverlay.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/gameplay/input/BlocksInputHandler.h"
#include "game/ui/PowerUpButton.h"

namespace tenfold {

void BoosterOverlay::Show(PowerUpButton* powerUpButton) {
    _powerUpButton = powerUpButton;
    // No button counts as a propeller, so neither hint shows.
    const PowerUpType type = powerUpButton != nullptr ? powerUpButton->Type : PowerUpType::Propeller;
    if (HammerState != nullptr) {
        HammerState->SetActive(type == PowerUpType::Hammer);
    }
    if (SwapState != nullptr) {
        SwapState->SetActive(type == PowerUpType::Swap);
    }
    GetNode().SetActive(true);
}

// The recorded button is kept, so ArmedButton still returns it until the next Show.
void BoosterOverlay::Hide() {
    GetNode().SetActive(false);
}

bool BoosterOverlay::IsActive() const {
    return GetNode().ActiveSelf();
}

void BoosterOverlay::OnCloseButtonPressed() {
    PowerUpButton* button = _powerUpButton;
    if (button == nullptr) {
        Hide();
        return;
    }
    BlocksInputHandler::PowerUpToggled(button);
    button->ToggleOverlay();
}

void BoosterOverlay::OnEnable() {
    BoosterOverlay* self = this;
    if (CloseButtonTop != nullptr) {
        _topToken = CloseButtonTop->OnClick.Add([self] { self->OnCloseButtonPressed(); });
        _subscribedTop = engine::WeakRef<engine::Button>(CloseButtonTop);
    }
    if (CloseButtonBot != nullptr) {
        _botToken = CloseButtonBot->OnClick.Add([self] { self->OnCloseButtonPressed(); });
        _subscribedBot = engine::WeakRef<engine::Button>(CloseButtonBot);
    }
}

// Works from the buttons recorded at subscription, not from the public fields, which may have been
// reassigned since; a button already destroyed yields null and is passed over.
void BoosterOverlay::OnDisable() {
    if (engine::Button* button = _subscribedTop.Get()) {
        button->OnClick.Remove(_topToken);
    }
    if (engine::Button* button = _subscribedBot.Get()) {
        button->OnClick.Remove(_botToken);
    }
    _subscribedTop.Reset();
    _subscribedBot.Reset();
    _topToken = 0;
    _botToken = 0;
}

} // namespace tenfold
