#pragma once

namespace tenfold {

// Process-wide haptic presets. The haptics library and the on/off switch land with the haptics work;
// until then the presets do nothing.
class HapticsSystem {
public:
    static void PlaySelectionHaptic();
    static void PlayFailHaptic();
};

} // namespace tenfold
