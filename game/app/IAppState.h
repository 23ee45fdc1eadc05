#pragma once

namespace tenfold {

class AppState;

// How a state talks to the machine that entered it. Both calls only record a request; the machine acts on
// it in its next pass, so they are safe from inside any lifecycle routine or scene object.
class IAppState {
public:
    virtual ~IAppState() = default;

    // Asks to leave currentState for nextState (which may be currentState itself, to enter it again).
    virtual void ChangeState(AppState* currentState, AppState* nextState) = 0;
    // Asks to leave currentState and go back to the state that was current before it.
    virtual void ResumePrevState(AppState* currentState) = 0;

protected:
    IAppState() = default;
    IAppState(const IAppState&) = default;
    IAppState& operator=(const IAppState&) = default;
};

} // namespace tenfold
