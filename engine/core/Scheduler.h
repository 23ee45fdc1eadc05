#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>

namespace engine {

class RoutineHost;
class WaitNode;

using RoutineId = uint64_t;

// A wake-up that no clock brings: only something else (input, another routine, a tween) can.
inline constexpr double WAKE_NEVER = std::numeric_limits<double>::infinity();

// A started root routine. Owned by the scheduler; its host keeps a pointer and is told when it ends.
struct RoutineState {
    Routine::Handle root;
    RoutineHost* host = nullptr;
    RoutineId id = 0;
    int executing = 0;
    bool stopRequested = false;
    bool done = false;
};

// Intrusive, ordered list of suspended awaiters.
class WaitList {
public:
    void PushBack(WaitNode& node);
    void Remove(WaitNode& node);
    WaitNode* Front() const { return _head; }
    bool Empty() const { return _head == nullptr; }
    size_t Size() const { return _size; }

private:
    WaitNode* _head = nullptr;
    WaitNode* _tail = nullptr;
    size_t _size = 0;
};

// Resumes suspended routines. Routines whose wait is over resume in the order they started waiting; a wait
// that starts during a frame is never over before the next frame.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : _clock(clock) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    const Clock& GetClock() const { return _clock; }
    // The frame step: resume every routine whose wait is over.
    void ResumeReady();
    size_t WaitingCount() const { return _waiting.Size() + _ready.Size(); }
    // Unscaled seconds from this frame's clock until the first frame in which a waiting routine resumes:
    // 0 when one resumes in the next frame, WAKE_NEVER when no wait ends by time alone.
    double NextWakeUp() const;
    size_t RunningCount() const { return _states.size(); }

    // For hosts and awaiters.
    RoutineState& Adopt(RoutineHost& host, Routine::Handle root);
    void Run(RoutineState& state, coro::coroutine_handle<> handle);
    void Stop(RoutineState& state);
    RoutineState* Find(RoutineId id) {
        const auto it = _states.find(id);
        return it == _states.end() ? nullptr : it->second.get();
    }
    void Enqueue(WaitNode& node);

private:
    void Finish(RoutineState& state);

    const Clock& _clock;
    WaitList _waiting;
    WaitList _ready;
    std::unordered_map<RoutineId, std::unique_ptr<RoutineState>> _states;
    RoutineId _lastId = 0;
};

// Base of every awaiter that waits for the frame loop. It lives in the suspended coroutine's frame, so
// destroying the frame (a stopped routine) unlinks it and nothing dangling is ever resumed.
class WaitNode {
public:
    WaitNode() = default;
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    WaitNode(WaitNode&&) noexcept {}
    virtual ~WaitNode() { Unlink(); }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}

    // Whether the wait is over in this frame (only asked in frames after the one it started in).
    virtual bool IsReady(const Clock& clock) const = 0;
    // Unscaled seconds from the clock's time until a frame would find the wait over: 0 when the next frame
    // does, WAKE_NEVER when time alone never ends it (it waits on state that only a frame can change).
    virtual double SecondsUntilReady(const Clock& clock) const { return IsReady(clock) ? 0.0 : WAKE_NEVER; }

protected:
    // Called at suspension, with the clock of the frame the wait starts in.
    virtual void OnStart(const Clock& clock) { (void)clock; }

private:
    friend class WaitList;
    friend class Scheduler;
    void Unlink() {
        if (_list) {
            _list->Remove(*this);
        }
    }

    WaitNode* _prev = nullptr;
    WaitNode* _next = nullptr;
    WaitList* _list = nullptr;
    coro::coroutine_handle<> _handle;
    RoutineState* _state = nullptr;
    int64_t _startFrame = 0;
};

// Waits t seconds of game time (scaled) or, when realtime, of unscaled time. A wait of zero or less lasts
// until the next frame.
class WaitSeconds final : public WaitNode {
public:
    WaitSeconds(double seconds, bool realtime) : _seconds(seconds), _realtime(realtime) {}
    bool IsReady(const Clock& clock) const override;
    double SecondsUntilReady(const Clock& clock) const override;

protected:
    void OnStart(const Clock& clock) override;

private:
    double _seconds;
    bool _realtime;
    double _wakeAt = 0.0;
};

class WaitNextFrame final : public WaitNode {
public:
    WaitNextFrame() = default;
    bool IsReady(const Clock&) const override { return true; }
};

template <class Predicate> class WaitPredicate final : public WaitNode {
public:
    explicit WaitPredicate(Predicate predicate) : _predicate(std::move(predicate)) {}
    bool await_ready() const { return _predicate(); }
    bool IsReady(const Clock&) const override { return _predicate(); }

private:
    Predicate _predicate;
};

// Resumes in the next frame, as NextFrame does, but asks for that frame only while `wanted` holds: for a
// routine that looks for work once per frame and has none until something a frame does gives it some.
template <class Predicate> class WaitPolledFrame final : public WaitNode {
public:
    explicit WaitPolledFrame(Predicate wanted) : _wanted(std::move(wanted)) {}
    bool IsReady(const Clock&) const override { return true; }
    double SecondsUntilReady(const Clock&) const override { return _wanted() ? 0.0 : WAKE_NEVER; }

private:
    Predicate _wanted;
};

inline WaitSeconds Wait(double seconds) {
    return WaitSeconds(seconds, false);
}
inline WaitSeconds WaitRealtime(double seconds) {
    return WaitSeconds(seconds, true);
}
inline WaitNextFrame NextFrame() {
    return WaitNextFrame();
}
// Resumes in the first later frame in which the predicate holds; does not suspend when it holds already.
// Build the predicate in a named variable before the co_await.
template <class Predicate> WaitPredicate<Predicate> WaitUntil(Predicate predicate) {
    return WaitPredicate<Predicate>(std::move(predicate));
}
// See WaitPolledFrame. Build the predicate in a named variable before the co_await.
template <class Predicate> WaitPolledFrame<Predicate> PolledNextFrame(Predicate wanted) {
    return WaitPolledFrame<Predicate>(std::move(wanted));
}

} // namespace engine
