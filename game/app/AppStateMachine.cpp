#include "game/app/AppStateMachine.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace tenfold {

void AppStateMachine::ChangeState(AppState* currentState, AppState* nextState) {
    // A state that was already left may still hold a pointer to us; its word no longer counts.
    if (currentState != CurrentState) {
        return;
    }
    NextState = nextState;
}

void AppStateMachine::ResumePrevState(AppState* currentState) {
    if (currentState != CurrentState) {
        return;
    }
    _resumePrevState = true;
}

engine::Routine AppStateMachine::Tick() {
    for (;;) {
        if (_resumePrevState && PrevState != nullptr) {
            co_await ResumePreviousState();
        }
        if (CurrentState == nullptr) {
            co_await AwaitBootState();
            NextState = BootState;
            co_await StartNextState();
        } else if (NextState != nullptr) {
            co_await StartNextState();
        }
        if (CurrentState != nullptr) {
            co_await CurrentState->Tick();
        }
        // One pass per frame that runs; a pass with nothing to do keeps no idle window awake.
        const auto hasWork = [this] {
            return NextState != nullptr || (_resumePrevState && PrevState != nullptr) ||
                   CurrentState == nullptr || CurrentState->WantsTick();
        };
        co_await engine::PolledNextFrame(hasWork);
    }
}

engine::Routine AppStateMachine::StartNextState() {
    PrevState = CurrentState;
    CurrentState = NextState;
    NextState = nullptr;
    _resumePrevState = false;
    if (CurrentState == nullptr) {
        co_return;
    }
    co_await CurrentState->Init(this, PrevState);
    co_await CurrentState->Execute();
}

engine::Routine AppStateMachine::ResumePreviousState() {
    if (CurrentState != nullptr) {
        co_await CurrentState->Exit();
    }
    CurrentState = PrevState;
    PrevState = nullptr;
    NextState = nullptr;
    _resumePrevState = false;
    if (CurrentState != nullptr) {
        co_await CurrentState->Resume();
    }
}

engine::Routine AppStateMachine::AwaitBootState() {
    if (BootState != nullptr) {
        co_return;
    }
    // A wiring fault: say so once and start as soon as the boot state is set, instead of failing every frame.
    engine::Log::Error("[ERR][APP] AppStateMachine has no BootState; waiting for one");
    const auto bootStateSet = [this] { return BootState != nullptr; };
    co_await engine::WaitUntil(bootStateSet);
}

} // namespace tenfold
