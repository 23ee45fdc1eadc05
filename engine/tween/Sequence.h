#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"

#include <functional>

namespace engine {

class SequenceCore;
class TweenManager;

// A handle to a time line of tweens and callbacks that is itself a tween (delay, loops including yoyo,
// ease, callbacks, co_await). Build it before it first runs, from tweens that have not run yet:
//   Sequence s(world.Tweens());
//   s.Append(Tweens::Move(a, p, 0.3f)).Join(Tweens::Fade(sprite, 0.f, 0.3f)).AppendInterval(0.1f)
//    .AppendCallback(done);
// Members are driven by the sequence; killing the sequence kills them. The ease (Linear by default)
// shapes the whole time line.
class Sequence final : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenManager& manager);

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // With the item added last (same start time).
    Sequence& Join(const Tween& tween);
    // At this time of the time line.
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    // As a member of another sequence, or to store with other tweens.
    Tween AsTween() const { return Tween(Core()); }
    operator Tween() const { return AsTween(); }

private:
    SequenceCore* Timeline() const;
};

} // namespace engine
