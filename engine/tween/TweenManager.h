#pragma once

#include "engine/core/Clock.h"
#include "engine/tween/TweenCore.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Node;

// Advances every running tween once per frame (World calls Update after routines resume).
//
// Timing: a tween's first advance happens in the first Update that begins after it was made, with that
// pass's dt. So a tween made anywhere before frame n's tween step moves in frame n, and one of 0.5 s made
// before the first frame of a 60 fps run completes in the 30th frame. Tweens made inside the pass (in a
// callback) wait for the next one.
//
// Order inside a pass: every tween updates first (OnStart and OnUpdate run as it moves); completions and
// kills (OnComplete, OnKill) are collected and run after all of them, so a callback that starts or kills
// tweens never disturbs the pass.
class TweenManager {
public:
    explicit TweenManager(const Clock& clock) : _clock(clock) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    // Remaining tweens end without callbacks: their targets may be gone already.
    ~TweenManager();

    void Update();
    const Clock& GetClock() const { return _clock; }

    // Tweens alive (playing, paused or waiting for their first frame), sequence members not counted.
    size_t ActiveCount() const;
    // Whether any tween is playing (a paused one does not count).
    bool IsBusy() const;
    // Kills the tweens linked to this node, also inside sequences; returns how many.
    size_t KillTweensOf(const Node& node, bool complete = false);
    size_t KillAll(bool complete = false);

    // Makes a tween of this kind and runs it from the next pass on.
    template <class Core, class... Args> std::shared_ptr<Core> Create(Args&&... args) {
        auto core = std::make_shared<Core>(this, std::forward<Args>(args)...);
        _added.push_back(core);
        return core;
    }
    // Runs a completion-type callback: now, or after the update pass when one is under way.
    void Dispatch(TweenCore::Callback callback);

private:
    std::vector<std::shared_ptr<TweenCore>> Snapshot() const;

    const Clock& _clock;
    std::vector<std::shared_ptr<TweenCore>> _running;
    std::vector<std::shared_ptr<TweenCore>> _added;
    std::vector<TweenCore::Callback> _pending;
    bool _updating = false;
};

} // namespace engine
