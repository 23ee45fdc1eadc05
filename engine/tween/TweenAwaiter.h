#pragma once

#include "engine/core/Scheduler.h"
#include "engine/tween/TweenCore.h"

#include <memory>
#include <utility>

namespace engine {

// What `co_await tween` waits on: resumes the routine in the first later frame after the tween completed
// or was killed (routines resume before tweens advance, so that is the frame after it ended). Does not
// suspend when the tween has ended already or the handle is empty.
class TweenAwaiter final : public WaitNode {
public:
    explicit TweenAwaiter(std::shared_ptr<const TweenCore> core) : _core(std::move(core)) {}

    bool await_ready() const { return Ended(); }
    bool IsReady(const Clock&) const override { return Ended(); }

private:
    bool Ended() const { return !_core || !_core->IsAlive(); }

    std::shared_ptr<const TweenCore> _core;
};

} // namespace engine
