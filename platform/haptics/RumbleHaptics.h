#pragma once

#include "platform/haptics/IHaptics.h"

namespace engine {
class IRumble;
}

namespace platform {

// The desktop's haptics: each call is a short rumble of a connected game controller, its strength and
// length picked so the calls stay apart (a selection is a faint tick, a failure a long heavy shake). The
// rumble does nothing where no controller is connected.
class RumbleHaptics : public IHaptics {
public:
    struct Pulse {
        float Low = 0.f;
        float High = 0.f;
        double Seconds = 0.0;
    };

    // The rumble must outlive this object.
    explicit RumbleHaptics(engine::IRumble& rumble) : _rumble(rumble) {}

    void Play(HapticCall call) override;

    static Pulse PulseOf(HapticCall call);

private:
    engine::IRumble& _rumble;
};

} // namespace platform
