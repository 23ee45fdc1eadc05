/*
 * Shows the stored level on the main menu and passes a press of the play button to the listener,
 * with the button bound just while the view is enabled.
 */
#include "game/ui/MainMenuView.h"

#include "engine/render/TextRenderer.h"
#include "game/haptics/UIFeedbacks.h"
#include "game/ui/IMainMenuView.h"
#include "game/variables/Int.h"

namespace tenfold {

void MainMenuView::OnEnable() {
    LogOwnInteraction(UIViewAction::open);
    if (LevelText != nullptr) {
        // Without a wired level the menu reads LEVEL 1.
        LevelText->Text = LevelTextFor(GameLevel != nullptr ? GameLevel->Value : 1);
    }
    _play.Bind(PlayButton, [this] { Play(); });
}

void MainMenuView::OnDisable() {
    _play.Unbind();
}

// The listener hears of the press first; the log entry and the haptic follow, and they come even
// when no listener is set.
void MainMenuView::Play() {
    if (Listener != nullptr) {
        Listener->Play();
    }
    LogOwnInteraction(UIViewAction::button_press);
    UIFeedbacks::ButtonPressedMed();
}

} // namespace tenfold
