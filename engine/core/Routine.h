#pragma once

#include "engine/core/Coro.h"

#include <cstdint>
#include <utility>

namespace engine {

struct RoutineState;

// A unit of work that spans frames, written as a C++20 coroutine. A Routine is lazy: nothing runs until it
// is started on a host (RoutineHost::StartRoutine) or awaited from another routine (`co_await Child()`),
// which runs the child at once and resumes the caller when the child ends. Inside, `co_await Wait(s)`,
// `WaitRealtime(s)`, `NextFrame()`, `WaitUntil(pred)` and `co_await tween` suspend until the frame loop
// resumes them. Take coroutine parameters by value: a reference to a temporary dangles after the first
// suspension.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        // Where to go on when this routine ends (the awaiting parent), empty for a root.
        coro::coroutine_handle<> continuation;
        // The started root this frame runs under; set when started or awaited.
        RoutineState* state = nullptr;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // An exception ends this routine (logged); an awaiting parent goes on.
        void unhandled_exception() const noexcept;
    };

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }
    // Hands the coroutine frame over (to a host).
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return IsDone(); }
    Handle await_suspend(Handle parent) noexcept {
        _handle.promise().continuation = parent;
        _handle.promise().state = parent.promise().state;
        return _handle;
    }
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }

    Handle _handle;
};

} // namespace engine
