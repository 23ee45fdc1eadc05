#include "engine/core/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineHost.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace engine {

namespace {
// Frame times are sums of 1/60 steps; a wait of exactly n frames must not slip by one on rounding.
constexpr double TIME_EPSILON = 1e-7;
} // namespace

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    promise_type& promise = handle.promise();
    if (promise.continuation) {
        return promise.continuation;
    }
    if (promise.state != nullptr) {
        promise.state->done = true;
    }
    return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() const noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("Routine ended by an exception: ") + error.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

void WaitList::PushBack(WaitNode& node) {
    node._list = this;
    node._prev = _tail;
    node._next = nullptr;
    if (_tail != nullptr) {
        _tail->_next = &node;
    } else {
        _head = &node;
    }
    _tail = &node;
    ++_size;
}

void WaitList::Remove(WaitNode& node) {
    if (node._prev != nullptr) {
        node._prev->_next = node._next;
    } else {
        _head = node._next;
    }
    if (node._next != nullptr) {
        node._next->_prev = node._prev;
    } else {
        _tail = node._prev;
    }
    node._prev = node._next = nullptr;
    node._list = nullptr;
    --_size;
}

void WaitNode::await_suspend(Routine::Handle handle) {
    _handle = handle;
    _state = handle.promise().state;
    Scheduler* scheduler =
        (_state != nullptr && _state->host != nullptr) ? _state->host->GetScheduler() : nullptr;
    if (scheduler == nullptr) {
        // A stopped routine whose host was destroyed from inside it ends as soon as it suspends here.
        if (_state != nullptr && _state->stopRequested) {
            return;
        }
        // A routine resumed by hand outside any host has no frame loop to wake it.
        Log::Error("A routine waited outside a started routine; it will not resume");
        return;
    }
    _startFrame = scheduler->GetClock().FrameCount();
    OnStart(scheduler->GetClock());
    scheduler->Enqueue(*this);
}

void WaitSeconds::OnStart(const Clock& clock) {
    _wakeAt = (_realtime ? clock.UnscaledTime() : clock.Time()) + _seconds;
}

bool WaitSeconds::IsReady(const Clock& clock) const {
    if (_seconds <= 0.0) {
        return true;
    }
    const double now = _realtime ? clock.UnscaledTime() : clock.Time();
    return now + TIME_EPSILON >= _wakeAt;
}

double WaitSeconds::SecondsUntilReady(const Clock& clock) const {
    if (_seconds <= 0.0) {
        return 0.0;
    }
    const double now = _realtime ? clock.UnscaledTime() : clock.Time();
    // A frame whose clock reaches the wake time ends the wait (IsReady allows for rounding on top).
    const double left = std::max(_wakeAt - now, 0.0);
    if (_realtime || left == 0.0) {
        return left;
    }
    // Game time runs at the time scale; stopped, it never gets there.
    const auto scale = static_cast<double>(clock.TimeScale());
    return scale > 0.0 ? left / scale : WAKE_NEVER;
}

Scheduler::~Scheduler() {
    // Destroying frames unlinks their awaiters; hosts that outlive us must not point here any more. One at a
    // time: a frame's destructor may stop, and so erase, other routines.
    while (!_states.empty()) {
        const auto owned = _states.extract(_states.begin());
        RoutineState& state = *owned.mapped();
        if (state.host != nullptr) {
            state.host->Forget(state);
            state.host->SetScheduler(nullptr);
        }
        state.root.destroy();
    }
}

RoutineState& Scheduler::Adopt(RoutineHost& host, Routine::Handle root) {
    auto state = std::make_unique<RoutineState>();
    state->root = root;
    state->host = &host;
    state->id = ++_lastId;
    root.promise().state = state.get();
    RoutineState& ref = *state;
    _states.emplace(ref.id, std::move(state));
    return ref;
}

void Scheduler::Enqueue(WaitNode& node) {
    _waiting.PushBack(node);
}

void Scheduler::Run(RoutineState& state, coro::coroutine_handle<> handle) {
    ++state.executing;
    handle.resume();
    --state.executing;
    if (state.executing == 0 && (state.done || state.stopRequested)) {
        Finish(state);
    }
}

void Scheduler::Stop(RoutineState& state) {
    if (state.executing > 0) {
        // Its own code is on the stack: end it when it next suspends.
        state.stopRequested = true;
        return;
    }
    Finish(state);
}

void Scheduler::Finish(RoutineState& state) {
    if (state.host != nullptr) {
        state.host->Forget(state);
    }
    const RoutineId id = state.id;
    state.root.destroy();
    _states.erase(id);
}

double Scheduler::NextWakeUp() const {
    if (!_ready.Empty()) {
        return 0.0;
    }
    double soonest = WAKE_NEVER;
    for (const WaitNode* node = _waiting.Front(); node != nullptr && soonest > 0.0; node = node->_next) {
        soonest = std::min(soonest, node->SecondsUntilReady(_clock));
    }
    return soonest;
}

void Scheduler::ResumeReady() {
    const int64_t frame = _clock.FrameCount();
    for (WaitNode* node = _waiting.Front(); node != nullptr;) {
        WaitNode* next = node->_next;
        if (node->_startFrame < frame && node->IsReady(_clock)) {
            _waiting.Remove(*node);
            _ready.PushBack(*node);
        }
        node = next;
    }
    while (WaitNode* node = _ready.Front()) {
        _ready.Remove(*node);
        Run(*node->_state, node->_handle);
    }
}

} // namespace engine
