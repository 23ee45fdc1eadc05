#pragma once

#include "game/app/AppState.h"
#include "game/app/MadeObject.h"
#include "game/ui/ILevelCompleteView.h"

namespace engine {
struct ObjectTemplate;
}

namespace tenfold {

class GameState;
class InterstitialSystem;
class LevelCompleteView;

// After a won level: the interstitial pacing for "level_end", then the level-complete screen, whose next
// button starts the game state on the level already advanced.
class LevelCompleteState : public AppState, public ILevelCompleteView {
public:
    static constexpr const char* INTERSTITIAL_PLACEMENT = "level_end";

    LevelCompleteState() : AppState("LevelCompleteState") {}

    tenfold::GameState* GameState = nullptr;
    const engine::ObjectTemplate* LevelCompleteViewTemplate = nullptr;
    tenfold::InterstitialSystem* InterstitialSystem = nullptr;
    // Where the screen is made; the active scene when unset.
    engine::Node* ScreenParent = nullptr;

    engine::Routine Init(IAppState* listener, AppState* prevState) override;
    engine::Routine Exit() override;

    // ILevelCompleteView.
    void Next() override;

    LevelCompleteView* CurrentView() const;

private:
    MadeObject<LevelCompleteView> _levelCompleteView;
};

} // namespace tenfold
