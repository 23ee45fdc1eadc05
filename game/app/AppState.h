#pragma once

#include "engine/core/Routine.h"

#include <string>
#include <utility>

namespace tenfold {

class IAppState;

// Base of every application mode. States are long-lived assets that refer to each other by pointer and keep
// their fields across changes; they make and destroy their own scene objects in their lifecycle routines.
// Every operation is a routine the caller runs to its end before it goes on.
//
// An override of Init must start with `co_await AppState::Init(listener, prevState);` so the previous state
// is left before the new one sets itself up; an override of Exit ends with `co_await AppState::Exit();`.
class AppState {
public:
    AppState() = default;
    explicit AppState(std::string name) : Name(std::move(name)) {}
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;
    virtual ~AppState() = default;

    // Remembers the machine and the previous state, then runs the previous state's Exit (when there is one).
    virtual engine::Routine Init(IAppState* listener, AppState* prevState);
    virtual engine::Routine Execute();
    // Runs once per pass of the machine's loop while this state is current.
    virtual engine::Routine Tick();
    // True while Tick has work to do in the next pass; an idle window sleeps only while it is false.
    virtual bool WantsTick() const { return false; }
    virtual engine::Routine Exit();
    // Runs instead of Init when the machine returns to this state; its fields are as it left them.
    virtual engine::Routine Resume();
    virtual engine::Routine Pause();
    virtual engine::Routine Cleanup();

    // For logs and tests.
    std::string Name;

protected:
    // The machine that entered this state; where it reports its changes.
    IAppState* _listener = nullptr;
    // What was current before this state was entered: empty at boot, this very state on a re-entry.
    AppState* _prevState = nullptr;
};

} // namespace tenfold
