#pragma once

namespace tenfold {

// The stored haptics on/off switch, read once at start-up. The switch itself lands with the haptics work;
// until then Initialize only records, in the run's context, that start-up reached it.
class HapticsSwitch {
public:
    static void Initialize();
    static bool IsInitialized();
};

} // namespace tenfold
