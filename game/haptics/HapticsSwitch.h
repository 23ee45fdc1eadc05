#pragma once

namespace tenfold {

// The stored haptics on/off switch, read once at start-up. The switch itself lands with the haptics work;
// until then Initialize only records that start-up reached it.
class HapticsSwitch {
public:
    static void Initialize();
    static bool IsInitialized() { return _initialized; }

    static void ResetForTests() { _initialized = false; }

private:
    static bool _initialized;
};

} // namespace tenfold
