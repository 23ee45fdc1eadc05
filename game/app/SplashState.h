#pragma once

#include "engine/core/Event.h"
#include "game/app/AppState.h"

namespace tenfold {

class AnalyticsSystem;
class BackgroundSounds;
class DBBool;
class DebuggerOptions;
class LeaderboardTimer;

// The boot state: starts the services in their fixed order, loads the game scene behind the loading
// screen, and once the screen has faded out arms the first-time tutorial (when it was never completed) and
// goes on to the game. Entered once per run.
class SplashState : public AppState {
public:
    static constexpr int GAME_SCENE_BUILD_INDEX = 1;

    SplashState() : AppState("SplashState") {}
    ~SplashState() override;

    AppState* GameState = nullptr;
    tenfold::LeaderboardTimer* LeaderboardTimer = nullptr;
    tenfold::BackgroundSounds* BackgroundSounds = nullptr;
    tenfold::DebuggerOptions* DebuggerOptions = nullptr;
    tenfold::AnalyticsSystem* AnalyticsSystem = nullptr;
    DBBool* IntroTutorialShown = nullptr;

    engine::Routine Init(IAppState* listener, AppState* prevState) override;
    engine::Routine Tick() override;
    // It loads the scene and watches for the loading screen's end until it has handed over.
    bool WantsTick() const override { return !_handedOver; }

    // The loading screen's handler: remembers the fade is over and stops listening.
    void OnLoadingCompleted();
    bool IsLoadingCompleted() const { return _loadingCompleted; }

private:
    void StartServices();
    void StopListening();

    bool _loadingCompleted = false;
    // The change to the game is asked for once.
    bool _handedOver = false;
    engine::EventToken _loadingToken = 0;
};

} // namespace tenfold
