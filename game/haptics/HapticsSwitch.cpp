#include "game/haptics/HapticsSwitch.h"

namespace tenfold {

bool HapticsSwitch::_initialized = false;

void HapticsSwitch::Initialize() {
    _initialized = true;
}

} // namespace tenfold
