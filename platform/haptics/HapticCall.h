#pragma once

namespace platform {

// The calls of the haptics library: its presets and a plain vibration.
enum class HapticCall {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Vibration,
};

// "Selection", "LightImpact", ...: for logs and test messages.
const char* HapticCallName(HapticCall call);

} // namespace platform
