/*
 * Initialize sets a flag in the current GameContext and IsInitialized reads it back, so another
 * context reports false until it is initialized too.
 */
#include "game/haptics/HapticsSwitch.h"

#include "game/core/GameContext.h"

namespace tenfold {

namespace {

struct HapticsSwitchState {
    bool Initialized = false;
};

HapticsSwitchState& GetState() {
    return GameContext::Current().Get<HapticsSwitchState>();
}

} // namespace

void HapticsSwitch::Initialize() {
    GetState().Initialized = true;
}

bool HapticsSwitch::IsInitialized() {
    return GetState().Initialized;
}

} // namespace tenfold
