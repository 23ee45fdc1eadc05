/*
 * Maps each haptic call to a fixed string literal, so the caller has nothing to free.
 */
#include "platform/haptics/HapticCall.h"

namespace platform {

const char* HapticCallName(HapticCall call) {
    switch (call) {
    case HapticCall::Selection:
        return "Selection";
    case HapticCall::Success:
        return "Success";
    case HapticCall::Warning:
        return "Warning";
    case HapticCall::Failure:
        return "Failure";
    case HapticCall::LightImpact:
        return "LightImpact";
    case HapticCall::MediumImpact:
        return "MediumImpact";
    case HapticCall::HeavyImpact:
        return "HeavyImpact";
    case HapticCall::Vibration:
        return "Vibration";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

} // namespace platform
