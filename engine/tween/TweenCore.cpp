/*
 * Moves one tween along its time line and ends it. Step adds frame time, Render turns the position
 * into a loop and a 0..1 progress for ApplyCurve, and Finish marks the tween dead and hands out
 * its last callbacks. Callbacks may kill the tween in the middle of a render, so _dead stops
 * further work at once while _busy holds back the release of callbacks and target.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

TweenCore::TweenCore(TweenManager* manager, double duration, Ease ease)
    : _manager(manager), _duration(duration > 0.0 ? duration : 0.0), _ease(ease) {}

void TweenCore::SetLoops(int count, LoopType type) {
    _loops = count < 0 ? -1 : std::max(count, 1);
    _loopType = type;
}

void TweenCore::LinkTo(const Node& node) {
    _linkLife = node.Life();
    _linkNode = &node;
}

void TweenCore::LinkTo(const Component& component) {
    // The component's own life: it may be destroyed alone, and it always goes with its node.
    _linkLife = component.Life();
    _linkNode = &component.GetNode();
}

void TweenCore::MakeFrom() {
    Log::Warning("From() does not apply to this kind of tween; ignored");
}

double TweenCore::Elapsed() const {
    const double played = _position - _delay;
    return std::clamp(played, 0.0, std::max(FullLength() - _delay, 0.0));
}

double TweenCore::FullLength() const {
    // Only an endless tween that has an owner gets a finite length: with delay 0.5 and duration 2
    // it is 2.5.
    const int loops = (_loops < 0 && _owner != nullptr) ? 1 : _loops;
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return _delay + _duration * loops;
}

void TweenCore::Step(double dt) {
    if (_dead) {
        return;
    }
    if (LinkLost()) {
        // Its object is gone: end it without touching the target. OnKill still runs, so it must not
        // reach into the destroyed object either.
        Finish(false);
        return;
    }
    _position += dt;
    const double full = FullLength();
    if (_position + TIME_EPSILON < full) {
        Render(_position, false);
        return;
    }
    // Showing exactly the full length drops any overshoot of the last frame. If a callback kills
    // the tween during this render, the Finish below does nothing.
    Render(full, true);
    Finish(true);
}

void TweenCore::Render(double position, bool atEnd) {
    if (_dead) {
        return;
    }
    // Callbacks may kill this tween while it renders; what they would free is kept until it is done.
    ++_busy;
    RenderNow(position, atEnd);
    --_busy;
    if (_busy == 0 && _dead) {
        ReleaseAll();
    }
}

void TweenCore::RenderNow(double position, bool atEnd) {
    _position = position;
    const double local = position - _delay;
    if (!atEnd && local + TIME_EPSILON < 0.0) {
        if (_started) {
            ApplyCurve(0, 0.0); // rewound into the delay by a sequence
        }
        return;
    }
    if (!_started) {
        _started = true;
        OnCapture();
        const Callback onStart = std::move(_onStart);
        _onStart = nullptr;
        if (onStart) {
            onStart();
        }
        if (_dead) {
            return;
        }
    }
    int64_t loop = 0;
    double progress = 1.0;
    if (atEnd) {
        // Endless loops end with the loop they are in.
        loop = _loops > 0 ? _loops - 1 : std::max<int64_t>(_loop, 0);
    } else if (_duration > 0.0) {
        // With duration 0.5, a local time of 1.2 gives loop 2 and progress 0.4. Just under a
        // boundary the epsilon already picks the next loop, which makes the progress slightly
        // negative, hence the clamp.
        loop = static_cast<int64_t>(std::floor((local + TIME_EPSILON) / _duration));
        progress = std::clamp((local - static_cast<double>(loop) * _duration) / _duration, 0.0, 1.0);
    }
    // Loops count from 0, so odd ones run backwards and 0.4 becomes 0.6. Two yoyo loops therefore
    // end on progress 0, back at the start.
    if (IsYoyo() && loop % 2 == 1) {
        progress = 1.0 - progress;
    }
    _loop = loop;
    ApplyCurve(loop, progress);
    if (!_dead && _onUpdate) {
        _onUpdate();
    }
}

void TweenCore::Kill(bool complete) {
    if (_dead) {
        return;
    }
    if (!complete || LinkLost()) {
        Finish(false);
        return;
    }
    const double full = FullLength();
    // An endless tween keeps its position and shows the end of its current loop. One still in its
    // delay starts here, running OnStart first.
    Render(std::isfinite(full) ? full : _position, true);
    Finish(true);
}

void TweenCore::Finish(bool completed) {
    if (_dead) {
        return;
    }
    // Set before any callback runs, so a Kill or Finish called from one returns at once.
    _dead = true;
    if (completed) {
        _complete = true;
    }
    // Moved out of the members, since ReleaseAll clears those while the manager may still have
    // these queued.
    Callback onComplete = completed ? std::move(_onComplete) : Callback();
    Callback onKill = std::move(_onKill);
    _onComplete = nullptr;
    _onKill = nullptr;
    Fire(std::move(onComplete));
    OnDeath();
    Fire(std::move(onKill));
    if (_busy == 0) {
        ReleaseAll();
    }
    _manager = nullptr;
}

void TweenCore::Abandon() {
    if (!_dead) {
        _dead = true;
        OnAbandon();
    }
    _manager = nullptr;
    ReleaseAll();
}

void TweenCore::FireMemberComplete() {
    if (_onComplete) {
        // A copy, because a member can reach its end again in a later loop of its sequence.
        Fire(Callback(_onComplete));
    }
}

size_t TweenCore::KillMembersOf(const Node& node, bool complete) {
    (void)node;
    (void)complete;
    return 0;
}

void TweenCore::Fire(Callback callback) {
    if (!callback) {
        return;
    }
    if (_manager != nullptr) {
        _manager->Dispatch(std::move(callback));
        return;
    }
    callback();
}

void TweenCore::ReleaseAll() {
    _onStart = nullptr;
    _onUpdate = nullptr;
    _onComplete = nullptr;
    _onKill = nullptr;
    _linkLife.reset();
    ReleaseTarget();
}

} // namespace engine
