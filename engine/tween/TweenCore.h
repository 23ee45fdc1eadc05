#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Component;
class Node;
class TweenManager;

// Restart jumps back to the start at each new loop; Yoyo plays every second loop backwards.
enum class LoopType { Restart, Yoyo };

// Tweens ease out unless told otherwise; sequences run their timeline linearly.
inline constexpr Ease DEFAULT_TWEEN_EASE = Ease::OutQuad;

// The state behind Tween handles: timing, loops, callbacks, the object it is linked to and its life.
// Subclasses put the progress onto their target (ApplyCurve). Shared by the manager (while it runs), by
// a sequence (while it is a member) and by handles; once dead it drops its callbacks and its target, so
// that captured objects are freed even while handles remain.
class TweenCore {
public:
    using Callback = std::function<void()>;
    // Frame times are sums of 1/60 steps; a tween of exactly n frames must not slip by one on rounding.
    static constexpr double TIME_EPSILON = 1e-6;

    TweenCore(TweenManager* manager, double duration, Ease ease);
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    void SetEase(Ease ease) { _ease = ease; }
    void SetDelay(double seconds) { _delay = seconds > 0.0 ? seconds : 0.0; }
    // A count of -1 (or less) loops for ever; 0 counts as 1.
    void SetLoops(int count, LoopType type);
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetRelative(bool relative) { _relative = relative; }
    // The tween dies with this object: once it is gone the tween is killed without touching its target.
    void LinkTo(const Node& node);
    void LinkTo(const Component& component);
    void SetOnStart(Callback callback) { _onStart = std::move(callback); }
    void SetOnUpdate(Callback callback) { _onUpdate = std::move(callback); }
    void SetOnComplete(Callback callback) { _onComplete = std::move(callback); }
    void SetOnKill(Callback callback) { _onKill = std::move(callback); }
    void Pause() { _paused = true; }
    void Play() { _paused = false; }
    // Puts the target on the end value now and plays from there back to the value it had.
    virtual void MakeFrom();

    bool IsAlive() const { return !_dead; }
    bool IsPlaying() const { return !_dead && !_paused; }
    bool IsComplete() const { return _complete; }
    bool IsUnscaled() const { return _unscaled; }
    // Whether it was ever advanced (even inside its delay); such a tween can no longer join a sequence.
    bool HasRun() const { return _started || _position > 0.0; }
    double Duration() const { return _duration; }
    // Time played after the delay, over all loops.
    double Elapsed() const;
    // Delay plus every loop; infinite for endless loops (one loop inside a sequence).
    double FullLength() const;
    const TweenCore* Owner() const { return _owner; }
    bool IsLinkedTo(const Node& node) const { return _linkNode == &node && !LinkLost(); }
    bool LinkLost() const { return _linkLife && !_linkLife->alive; }

    // Top-level advance by one frame's time; completes the tween when it reaches its end.
    void Step(double dt);
    // Shows the tween at a position on its own time line (delay included). atEnd shows the end of the
    // last loop whatever the position.
    void Render(double position, bool atEnd);
    // Ends it: OnKill runs; with complete it first jumps to the end and OnComplete runs before OnKill.
    void Kill(bool complete);
    // Ends it; OnComplete runs when completed, OnKill always.
    void Finish(bool completed);
    // Ends it without any callback; for a manager that goes away.
    void Abandon();

    // For sequences.
    void SetOwner(const TweenCore& owner) { _owner = &owner; }
    void SetMemberComplete(bool complete) { _complete = complete; }
    void FireMemberComplete();
    virtual size_t KillMembersOf(const Node& node, bool complete);

protected:
    // Reads starting values; called once, when the tween starts (after its delay).
    virtual void OnCapture() {}
    // Puts the progress (0..1 through the current loop, already reversed on backward yoyo loops, not yet
    // eased) onto the target.
    virtual void ApplyCurve(int64_t loop, double progress) = 0;
    virtual void OnDeath() {}
    virtual void OnAbandon() {}
    // Drops whatever reaches the target.
    virtual void ReleaseTarget() {}

    Ease GetEase() const { return _ease; }
    bool IsRelative() const { return _relative; }
    bool IsYoyo() const { return _loopType == LoopType::Yoyo; }
    bool HasStarted() const { return _started; }
    void SetDuration(double seconds) { _duration = seconds > 0.0 ? seconds : 0.0; }
    // Runs a completion-type callback now, or after the manager's update pass when one is under way.
    void Fire(Callback callback);

private:
    void RenderNow(double position, bool atEnd);
    void ReleaseAll();

    TweenManager* _manager;
    const TweenCore* _owner = nullptr;
    double _duration;
    double _delay = 0.0;
    double _position = 0.0;
    Ease _ease;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    int64_t _loop = 0;
    int _busy = 0;
    bool _unscaled = false;
    bool _relative = false;
    bool _paused = false;
    bool _started = false;
    bool _complete = false;
    bool _dead = false;
    std::shared_ptr<ObjectLife> _linkLife;
    const Node* _linkNode = nullptr;
    Callback _onStart;
    Callback _onUpdate;
    Callback _onComplete;
    Callback _onKill;
};

} // namespace engine
