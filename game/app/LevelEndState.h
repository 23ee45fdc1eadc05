#pragma once

#include "game/app/AppState.h"
#include "game/app/MadeObject.h"
#include "game/ui/ILevelEndView.h"

namespace engine {
struct ObjectTemplate;
}

namespace tenfold {

class GameState;
class InterstitialSystem;
class LevelEndView;

// After a lost level: the interstitial pacing for "level_end", then the level-end screen, whose restart
// button starts the game state on the same level again.
class LevelEndState : public AppState, public ILevelEndView {
public:
    static constexpr const char* INTERSTITIAL_PLACEMENT = "level_end";

    LevelEndState() : AppState("LevelEndState") {}

    tenfold::GameState* GameState = nullptr;
    const engine::ObjectTemplate* LevelEndViewTemplate = nullptr;
    tenfold::InterstitialSystem* InterstitialSystem = nullptr;
    // Where the screen is made; the active scene when unset.
    engine::Node* ScreenParent = nullptr;

    engine::Routine Init(IAppState* listener, AppState* prevState) override;
    engine::Routine Exit() override;

    // ILevelEndView.
    void Restart() override;

    LevelEndView* CurrentView() const;

private:
    MadeObject<LevelEndView> _levelEndView;
};

} // namespace tenfold
