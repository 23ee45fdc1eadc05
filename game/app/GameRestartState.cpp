/*
 * Shows the interstitial, if one is wired, and requests the game state only after the awaited Show
 * completes; leaving runs the previous state's exit, when there is one, before its own.
 */
#include "game/app/GameRestartState.h"

#include "game/ads/InterstitialSystem.h"
#include "game/app/GameState.h"
#include "game/app/IAppState.h"

namespace tenfold {

engine::Routine GameRestartState::Init(IAppState* listener, AppState* prevState) {
    co_await AppState::Init(listener, prevState);
    if (InterstitialSystem != nullptr) {
        co_await InterstitialSystem->Show(INTERSTITIAL_PLACEMENT);
    }
    if (_listener != nullptr) {
        _listener->ChangeState(this, GameState);
    }
}

engine::Routine GameRestartState::Exit() {
    if (_prevState != nullptr) {
        co_await _prevState->Exit();
    }
    co_await AppState::Exit();
}

} // namespace tenfold
