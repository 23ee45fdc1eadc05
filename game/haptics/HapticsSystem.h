#pragma once

#include "game/haptics/HapticTypes.h"

namespace platform {
class IHaptics;
}

namespace tenfold {

// Process-wide haptic presets, played on the haptics library only while the player's switch is on. The
// switch is the stored integer "HapticsEnabled" (1 on, the default; 0 off), read once at start-up and
// saved at once when toggled. The switch and the library in use belong to the run's context; with no
// library bound every preset does nothing.
class HapticsSystem {
public:
    static constexpr const char* HAPTICS_KEY = "HapticsEnabled";

    // The library must outlive its use here; null plays nothing.
    static void SetDevice(platform::IHaptics* device);
    static platform::IHaptics* Device();

    static void Initialize();
    static bool IsInitialized();
    static void ToggleHaptics();
    static bool IsHapticEnabled();

    static void PlaySelectionHaptic() { PlayHapticPattern(HapticTypes::Selection); }
    static void PlayLightHaptic() { PlayHapticPattern(HapticTypes::LightImpact); }
    static void PlayMediumHaptic() { PlayHapticPattern(HapticTypes::MediumImpact); }
    static void PlayHeavyHaptic() { PlayHapticPattern(HapticTypes::HeavyImpact); }
    static void PlaySoftHaptic() { PlayHapticPattern(HapticTypes::SoftImpact); }
    static void PlayFailHaptic() { PlayHapticPattern(HapticTypes::Failure); }
    // Soft plays as a selection, rigid as a plain vibration; None and values outside the presets play
    // nothing.
    static void PlayHapticPattern(HapticTypes presetType);
};

} // namespace tenfold
