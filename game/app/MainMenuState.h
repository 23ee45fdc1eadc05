#pragma once

#include "game/app/AppState.h"
#include "game/app/MadeObject.h"
#include "game/ui/IMainMenuView.h"

namespace engine {
struct ObjectTemplate;
}

namespace tenfold {

class BackgroundSounds;
class GameState;
class MainMenuView;

// The main menu, reached by leaving a level from the HUD: the stored level and a play button that goes
// back to the game state.
class MainMenuState : public AppState, public IMainMenuView {
public:
    MainMenuState() : AppState("MainMenuState") {}

    tenfold::GameState* GameState = nullptr;
    const engine::ObjectTemplate* MainMenuViewTemplate = nullptr;
    tenfold::BackgroundSounds* BackgroundSounds = nullptr;
    // Where the menu is made; the active scene when unset.
    engine::Node* ScreenParent = nullptr;

    engine::Routine Init(IAppState* listener, AppState* prevState) override;
    engine::Routine Exit() override;

    // IMainMenuView.
    void Play() override;

    MainMenuView* CurrentView() const;

private:
    MadeObject<MainMenuView> _mainMenuView;
};

} // namespace tenfold
