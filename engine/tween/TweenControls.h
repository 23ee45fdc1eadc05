#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenAwaiter.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
class Node;

// The calls every tween handle has (Tween, Sequence). Setters return the handle for chaining:
//   Tweens::Move(node, to, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(done);
// Every call on an empty handle, or on one whose tween has ended, does nothing.
template <class Self> class TweenControls {
public:
    using Callback = std::function<void()>;

    Self& SetEase(Ease ease) {
        return With([ease](TweenCore& core) { core.SetEase(ease); });
    }
    // Waits this long before starting (reading start values, OnStart); only at the very start, not per loop.
    Self& SetDelay(float seconds) {
        return With([seconds](TweenCore& core) { core.SetDelay(static_cast<double>(seconds)); });
    }
    // count -1 loops for ever (until killed).
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return With([count, type](TweenCore& core) { core.SetLoops(count, type); });
    }
    // Ignore the clock's time scale: advance with unscaled frame time.
    Self& SetUpdate(bool unscaledTime) {
        return With([unscaledTime](TweenCore& core) { core.SetUnscaled(unscaledTime); });
    }
    // The end value is an offset from the start value. Set it before From().
    Self& SetRelative(bool relative = true) {
        return With([relative](TweenCore& core) { core.SetRelative(relative); });
    }
    // Jumps the target to the given end value now and plays back to the value it had.
    Self& From() {
        return With([](TweenCore& core) { core.MakeFrom(); });
    }
    // Kills the tween silently once the node (or the component) is destroyed.
    Self& SetLink(const Node& node) {
        return With([&node](TweenCore& core) { core.LinkTo(node); });
    }
    Self& SetLink(const Component& component) {
        return With([&component](TweenCore& core) { core.LinkTo(component); });
    }

    // When it starts, after its delay, before its first update.
    Self& OnStart(Callback callback) { return WithCallback(&TweenCore::SetOnStart, std::move(callback)); }
    // After every update of its target.
    Self& OnUpdate(Callback callback) { return WithCallback(&TweenCore::SetOnUpdate, std::move(callback)); }
    // When it reaches its end (or is killed with complete), after the pass's updates.
    Self& OnComplete(Callback callback) {
        return WithCallback(&TweenCore::SetOnComplete, std::move(callback));
    }
    // Once, when it ends for any reason: completed, killed, or its linked object destroyed (then its target
    // is gone: do not touch it here).
    Self& OnKill(Callback callback) { return WithCallback(&TweenCore::SetOnKill, std::move(callback)); }

    Self& Pause() {
        return With([](TweenCore& core) { core.Pause(); });
    }
    Self& Play() {
        return With([](TweenCore& core) { core.Play(); });
    }
    // Ends it: OnKill runs, OnComplete does not, unless complete, which first jumps to the end (an
    // endless loop ends its current loop) and then runs OnComplete before OnKill.
    void Kill(bool complete = false) const {
        if (const std::shared_ptr<TweenCore> core = _core) {
            core->Kill(complete);
        }
    }

    bool IsValid() const { return static_cast<bool>(_core); }
    bool IsActive() const { return _core && _core->IsAlive(); }
    bool IsPlaying() const { return _core && _core->IsPlaying(); }
    bool IsComplete() const { return _core && _core->IsComplete(); }
    // Time played after the delay, over all loops, and the length of one loop.
    float Elapsed() const { return _core ? static_cast<float>(_core->Elapsed()) : 0.f; }
    float Duration() const { return _core ? static_cast<float>(_core->Duration()) : 0.f; }

    TweenAwaiter operator co_await() const { return TweenAwaiter(_core); }

    // For the tween system (sequences, makers).
    const std::shared_ptr<TweenCore>& Core() const { return _core; }

protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}
    TweenControls(const TweenControls&) = default;
    TweenControls& operator=(const TweenControls&) = default;
    TweenControls(TweenControls&&) noexcept = default;
    TweenControls& operator=(TweenControls&&) noexcept = default;
    ~TweenControls() = default;

private:
    template <class Change> Self& With(const Change& change) {
        if (_core && _core->IsAlive()) {
            change(*_core);
        }
        return static_cast<Self&>(*this);
    }
    Self& WithCallback(void (TweenCore::*set)(Callback), Callback callback) {
        if (_core && _core->IsAlive()) {
            ((*_core).*set)(std::move(callback));
        }
        return static_cast<Self&>(*this);
    }

    std::shared_ptr<TweenCore> _core;
};

} // namespace engine
