/*
 * Holds the tweens and advances them once per Update. New ones wait in _added, move to _running
 * when a pass begins, and are dropped by a pass once they have ended or have an owner. While
 * _updating is set, Dispatch queues callbacks in _pending and the pass runs them after its last
 * step; otherwise they run at once.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

bool IsTopLevel(const TweenCore& core) {
    return core.IsAlive() && core.Owner() == nullptr;
}

// Clears the updating flag however the pass ends.
class UpdatingScope {
public:
    explicit UpdatingScope(bool& flag) : _flag(flag) { _flag = true; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;
    ~UpdatingScope() { _flag = false; }

private:
    bool& _flag;
};

} // namespace

TweenManager::~TweenManager() {
    _pending.clear();
    // Abandon also clears each tween's manager pointer, so handles kept longer do not call back
    // into this object.
    for (const auto& core : Snapshot()) {
        core->Abandon();
    }
}

void TweenManager::Update() {
    if (_updating) {
        Log::Error("TweenManager::Update was called from a tween callback; ignored");
        return;
    }
    {
        const UpdatingScope scope(_updating);
        for (auto& core : _added) {
            // Tweens that ended or got an owner since they were made are skipped here and dropped
            // by the clear below.
            if (IsTopLevel(*core)) {
                _running.push_back(std::move(core));
            }
        }
        _added.clear();
        const double scaled = _clock.DeltaTime();
        const double unscaled = _clock.UnscaledDeltaTime();
        // New tweens go to _added, so this list keeps its size and order during the pass.
        const size_t count = _running.size();
        for (size_t i = 0; i < count; ++i) {
            TweenCore& core = *_running[i];
            // Checked as each tween's turn comes, since an OnStart or OnUpdate earlier in this
            // pass may have paused or killed it.
            if (core.IsPlaying() && core.Owner() == nullptr) {
                core.Step(core.IsUnscaled() ? unscaled : scaled);
            }
        }
        // Callbacks run here may queue more; those run in this loop too.
        for (size_t i = 0; i < _pending.size(); ++i) {
            // Indexed and moved out, because a callback that kills a tween can grow _pending and
            // so move its elements.
            const TweenCore::Callback callback = std::move(_pending[i]);
            callback();
        }
        _pending.clear();
    }
    std::erase_if(_running, [](const auto& core) { return !IsTopLevel(*core); });
}

void TweenManager::Dispatch(TweenCore::Callback callback) {
    if (!callback) {
        return;
    }
    if (_updating) {
        _pending.push_back(std::move(callback));
        return;
    }
    callback();
}

size_t TweenManager::ActiveCount() const {
    const auto live = [](const auto& core) { return IsTopLevel(*core); };
    return static_cast<size_t>(std::count_if(_running.begin(), _running.end(), live) +
                               std::count_if(_added.begin(), _added.end(), live));
}

bool TweenManager::IsBusy() const {
    const auto playing = [](const auto& core) { return IsTopLevel(*core) && core->IsPlaying(); };
    return std::any_of(_running.begin(), _running.end(), playing) ||
           std::any_of(_added.begin(), _added.end(), playing);
}

size_t TweenManager::KillTweensOf(const Node& node, bool complete) {
    size_t killed = 0;
    for (const auto& core : Snapshot()) {
        // A callback of an earlier kill may have ended this one already; owned tweens are reached
        // through their owner.
        if (!IsTopLevel(*core)) {
            continue;
        }
        // A linked sequence is killed whole and counts as one; without a link its members are
        // searched instead.
        if (core->IsLinkedTo(node)) {
            core->Kill(complete);
            ++killed;
            continue;
        }
        killed += core->KillMembersOf(node, complete);
    }
    return killed;
}

// Tweens made by callbacks during the kills are not in the copy and stay alive.
size_t TweenManager::KillAll(bool complete) {
    size_t killed = 0;
    for (const auto& core : Snapshot()) {
        if (IsTopLevel(*core)) {
            core->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

std::vector<std::shared_ptr<TweenCore>> TweenManager::Snapshot() const {
    // A copy: callbacks run by a kill may make new tweens.
    std::vector<std::shared_ptr<TweenCore>> all = _running;
    all.insert(all.end(), _added.begin(), _added.end());
    return all;
}

} // namespace engine
