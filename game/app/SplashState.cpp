/*
 * Boots the run by starting the services, loading the game scene and passing control to GameState.
 * Init registers a handler on the loading screen's completion event, and Tick hands over only
 * after that handler has set _loadingCompleted. The token is the sole record of the registration,
 * with 0 meaning none.
 */
#include "game/app/SplashState.h"

#include "engine/core/Log.h"
#include "game/analytics/AnalyticsSystem.h"
#include "game/app/IAppState.h"
#include "game/app/SceneLoader.h"
#include "game/debug/DebuggerOptions.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/haptics/HapticsSystem.h"
#include "game/leaderboard/LeaderboardTimer.h"
#include "game/sounds/SoundSettings.h"
#include "game/ui/Loading.h"
#include "game/variables/DBBool.h"

namespace tenfold {

SplashState::~SplashState() {
    // The handler captures this, so it must be gone before the object is.
    StopListening();
}

engine::Routine SplashState::Init(IAppState* listener, AppState* prevState) {
    co_await AppState::Init(listener, prevState);
    // Drops a registration left by an earlier Init, so the handler is never held twice.
    StopListening();
    _loadingCompleted = false;
    _handedOver = false;
    _loadingToken = Loading::LoadingCompleted().Add([this] { OnLoadingCompleted(); });
    StartServices();
}

void SplashState::StartServices() {
    SoundSettings::Initialize(BackgroundSounds);
    HapticsSystem::Initialize();
    if (DebuggerOptions != nullptr) {
        DebuggerOptions->Initialize();
    }
    if (AnalyticsSystem != nullptr) {
        AnalyticsSystem->Initialize();
    }
    if (LeaderboardTimer != nullptr) {
        LeaderboardTimer->Init();
    }
}

engine::Routine SplashState::Tick() {
    co_await AppState::Tick();
    if (Loading::SceneProgress() != 1.f) {
        co_await SceneLoader::Load(GAME_SCENE_BUILD_INDEX);
    }
    if (!_loadingCompleted || _handedOver) {
        co_return;
    }
    // Set before the checks below, so a missing GameState is logged once and WantsTick turns
    // false.
    _handedOver = true;
    if (GameState == nullptr) {
        engine::Log::Error("[ERR][SplashState] No game state to go on to; the boot stops here");
        co_return;
    }
    if (IntroTutorialShown != nullptr && !IntroTutorialShown->Value) {
        GameplayTutorial::Activate(IntroTutorialShown);
    }
    if (_listener != nullptr) {
        _listener->ChangeState(this, GameState);
    }
}

void SplashState::OnLoadingCompleted() {
    _loadingCompleted = true;
    StopListening();
}

void SplashState::StopListening() {
    // Zeroing the token makes repeated calls harmless.
    if (_loadingToken != 0) {
        Loading::LoadingCompleted().Remove(_loadingToken);
        _loadingToken = 0;
    }
}

} // namespace tenfold
