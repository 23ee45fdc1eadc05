#pragma once

#include "game/app/AppState.h"

namespace tenfold {

class GameState;
class InterstitialSystem;

// A restart through the interstitial pacing for "level_restart", straight back into the game state. No
// flow enters it today (the HUD's restart re-enters the game state itself); it completes the set.
class GameRestartState : public AppState {
public:
    static constexpr const char* INTERSTITIAL_PLACEMENT = "level_restart";

    GameRestartState() : AppState("GameRestartState") {}

    tenfold::GameState* GameState = nullptr;
    tenfold::InterstitialSystem* InterstitialSystem = nullptr;

    engine::Routine Init(IAppState* listener, AppState* prevState) override;
    engine::Routine Exit() override;
};

} // namespace tenfold
