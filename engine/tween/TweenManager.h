#pragma once

#include "engine/core/Clock.h"

namespace engine {

// Placeholder until the tween system lands: advances every running tween once per frame.
class TweenManager {
public:
    explicit TweenManager(const Clock& clock) : _clock(clock) {}
    void Update() {}
    const Clock& GetClock() const { return _clock; }

private:
    const Clock& _clock;
};

} // namespace engine
