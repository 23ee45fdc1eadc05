/*
 * Supplies default lifecycle steps that end at once, except Init, which stores both pointers
 * before it runs the previous state's Exit.
 */
#include "game/app/AppState.h"

namespace tenfold {

engine::Routine AppState::Init(IAppState* listener, AppState* prevState) {
    _listener = listener;
    _prevState = prevState;
    // On a re-entry this runs the state's own Exit.
    if (prevState != nullptr) {
        co_await prevState->Exit();
    }
}

engine::Routine AppState::Execute() {
    co_return;
}

engine::Routine AppState::Tick() {
    co_return;
}

engine::Routine AppState::Exit() {
    co_return;
}

engine::Routine AppState::Resume() {
    co_return;
}

engine::Routine AppState::Pause() {
    co_return;
}

engine::Routine AppState::Cleanup() {
    co_return;
}

} // namespace tenfold
