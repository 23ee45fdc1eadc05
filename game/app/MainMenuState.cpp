/*
 * Makes the menu, listens to it and starts its sound; Play passes the request for the game state
 * to the machine. Unlike the two level result states, it doesn't run the previous state's Exit.
 */
#include "game/app/MainMenuState.h"

#include "game/app/GameState.h"
#include "game/app/IAppState.h"
#include "game/sounds/BackgroundSounds.h"
#include "game/ui/MainMenuView.h"

namespace tenfold {

engine::Routine MainMenuState::Init(IAppState* listener, AppState* prevState) {
    co_await AppState::Init(listener, prevState);
    _mainMenuView = MakeObject<MainMenuView>(MainMenuViewTemplate, ScreenParent, Name, "main menu");
    if (MainMenuView* view = _mainMenuView.Get()) {
        view->Listener = this;
    }
    if (BackgroundSounds != nullptr) {
        BackgroundSounds->PlayMainMenuSound();
    }
}

void MainMenuState::Play() {
    if (_listener != nullptr) {
        _listener->ChangeState(this, GameState);
    }
}

engine::Routine MainMenuState::Exit() {
    // The node goes at the end of the frame, but CurrentView returns null from here on.
    _mainMenuView.Destroy();
    co_await AppState::Exit();
}

MainMenuView* MainMenuState::CurrentView() const {
    return _mainMenuView.Get();
}

} // namespace tenfold
