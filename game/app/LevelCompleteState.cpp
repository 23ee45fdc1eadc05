/*
 * Entered after a won level, it waits for the interstitial before making its screen and listens to
 * that screen for Next. On the way out it first runs the exit of the state it came from, then
 * removes its own screen.
 */
#include "game/app/LevelCompleteState.h"

#include "game/ads/InterstitialSystem.h"
#include "game/app/GameState.h"
#include "game/app/IAppState.h"
#include "game/ui/LevelCompleteView.h"

namespace tenfold {

engine::Routine LevelCompleteState::Init(IAppState* listener, AppState* prevState) {
    co_await AppState::Init(listener, prevState);
    if (InterstitialSystem != nullptr) {
        co_await InterstitialSystem->Show(INTERSTITIAL_PLACEMENT);
    }
    _levelCompleteView =
        MakeObject<LevelCompleteView>(LevelCompleteViewTemplate, ScreenParent, Name, "level-complete screen");
    // Null when the template, parent or component was missing; the state is then entered without a
    // screen to call Next.
    if (LevelCompleteView* view = _levelCompleteView.Get()) {
        view->Listener = this;
    }
}

void LevelCompleteState::Next() {
    if (_listener != nullptr) {
        _listener->ChangeState(this, GameState);
    }
}

engine::Routine LevelCompleteState::Exit() {
    // The game state's Exit is safe to repeat: it finds nothing left to take down.
    if (_prevState != nullptr) {
        co_await _prevState->Exit();
    }
    _levelCompleteView.Destroy();
    co_await AppState::Exit();
}

LevelCompleteView* LevelCompleteState::CurrentView() const {
    return _levelCompleteView.Get();
}

} // namespace tenfold
