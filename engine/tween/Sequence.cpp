/*
 * Forwards the chainable building calls to the SequenceCore that the manager creates. The checks
 * on timing, tweens and callbacks are made in that core, not here. Each call returns this same
 * handle even when the core refuses the change, so a chain carries on and the refusal shows only
 * in the log.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

#include <utility>

namespace engine {

Sequence::Sequence(TweenManager& manager) : TweenControls(manager.Create<SequenceCore>()) {}

// Null when the handle has no core, as the callers check for; building calls then do nothing. The
// cast is unchecked, so a core of another type must never get into this handle.
SequenceCore* Sequence::Timeline() const {
    // Only this class makes the core, always a SequenceCore.
    return static_cast<SequenceCore*>(Core().get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (SequenceCore* timeline = Timeline()) {
        timeline->Append(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (SequenceCore* timeline = Timeline()) {
        timeline->Join(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (SequenceCore* timeline = Timeline()) {
        timeline->Insert(static_cast<double>(atTime), tween.Core());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* timeline = Timeline()) {
        timeline->AppendInterval(static_cast<double>(seconds));
    }
    return *this;
}

// The callback is moved along to the core, so a large capture is not copied on the way.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* timeline = Timeline()) {
        timeline->AppendCallback(std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (SequenceCore* timeline = Timeline()) {
        timeline->InsertCallback(static_cast<double>(atTime), std::move(callback));
    }
    return *this;
}

} // namespace engine
