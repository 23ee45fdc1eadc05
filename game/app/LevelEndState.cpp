/*
 * Entered after a lost level, it makes its screen once the interstitial is over and turns the
 * restart button into a request for the game state. Exit finishes the previous state's teardown
 * before its own.
 */
#include "game/app/LevelEndState.h"

#include "game/ads/InterstitialSystem.h"
#include "game/app/GameState.h"
#include "game/app/IAppState.h"
#include "game/ui/LevelEndView.h"

namespace tenfold {

engine::Routine LevelEndState::Init(IAppState* listener, AppState* prevState) {
    co_await AppState::Init(listener, prevState);
    if (InterstitialSystem != nullptr) {
        co_await InterstitialSystem->Show(INTERSTITIAL_PLACEMENT);
    }
    _levelEndView = MakeObject<LevelEndView>(LevelEndViewTemplate, ScreenParent, Name, "level-end screen");
    if (LevelEndView* view = _levelEndView.Get()) {
        view->Listener = this;
    }
}

void LevelEndState::Restart() {
    if (_listener != nullptr) {
        // The machine acts on this later, so the view isn't destroyed while its own button call is
        // still running.
        _listener->ChangeState(this, GameState);
    }
}

engine::Routine LevelEndState::Exit() {
    // The game state's Exit is safe to repeat: it finds nothing left to take down.
    if (_prevState != nullptr) {
        co_await _prevState->Exit();
    }
    _levelEndView.Destroy();
    co_await AppState::Exit();
}

LevelEndView* LevelEndState::CurrentView() const {
    return _levelEndView.Get();
}

} // namespace tenfold
