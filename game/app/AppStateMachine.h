#pragma once

#include "engine/core/Routine.h"
#include "game/app/AppState.h"
#include "game/app/IAppState.h"

namespace tenfold {

// Drives the whole run: exactly one state is current, and one routine (Tick) runs the states' lifecycle
// one operation at a time. Requests only set fields; the loop takes them on its next pass, so a state can
// ask to leave from inside its own routines. The machine never owns or destroys a state.
class AppStateMachine : public IAppState {
public:
    // Entered when no state is current (the first pass).
    AppState* BootState = nullptr;
    AppState* CurrentState = nullptr;
    // A requested change, taken on the next pass; empty when none is pending.
    AppState* NextState = nullptr;
    // What was current before the last change; the target of a resume.
    AppState* PrevState = nullptr;

    void ChangeState(AppState* currentState, AppState* nextState) override;
    void ResumePrevState(AppState* currentState) override;

    // The main loop, one pass per frame, for the life of the process. Start it once on a host.
    engine::Routine Tick();
    // Makes NextState current: its Init (which leaves the old state) and then its Execute.
    engine::Routine StartNextState();
    // Leaves the current state and returns to PrevState without initialising it again.
    engine::Routine ResumePreviousState();

    bool IsResumeRequested() const { return _resumePrevState; }

private:
    // Ends at once when BootState is set; otherwise logs the wiring fault and waits until it is.
    engine::Routine AwaitBootState();

    bool _resumePrevState = false;
};

} // namespace tenfold
