#include "platform/haptics/RumbleHaptics.h"

#include "engine/input/IRumble.h"

namespace platform {

RumbleHaptics::Pulse RumbleHaptics::PulseOf(HapticCall call) {
    // Taps buzz on the light motor only; outcomes reach the heavy one; the plain vibration is the longest.
    switch (call) {
    case HapticCall::Selection:
        return {0.f, 0.25f, 0.02};
    case HapticCall::LightImpact:
        return {0.f, 0.45f, 0.04};
    case HapticCall::MediumImpact:
        return {0.3f, 0.6f, 0.05};
    case HapticCall::HeavyImpact:
        return {0.8f, 0.8f, 0.07};
    case HapticCall::Success:
        return {0.35f, 0.5f, 0.12};
    case HapticCall::Warning:
        return {0.55f, 0.4f, 0.15};
    case HapticCall::Failure:
        return {0.9f, 0.5f, 0.3};
    case HapticCall::Vibration:
        return {1.f, 1.f, 0.4};
    }
    return {};
}

void RumbleHaptics::Play(HapticCall call) {
    const Pulse pulse = PulseOf(call);
    if (pulse.Seconds <= 0.0) {
        return;
    }
    _rumble.Rumble(pulse.Low, pulse.High, pulse.Seconds);
}

} // namespace platform
