#pragma once

#include "engine/tween/TweenControls.h"

#include <memory>
#include <utility>

namespace engine {

// A copyable handle to a running tween (see TweenControls for its calls, Tweens for the makers). The
// manager keeps the tween running whether or not a handle is held; `co_await tween` in a routine waits
// until it ends.
class Tween final : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : TweenControls(std::move(core)) {}
};

} // namespace engine
