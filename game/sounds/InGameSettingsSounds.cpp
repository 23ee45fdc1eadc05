/*
 * Pairs a haptic with a click made through a virtual, hence replaceable, call.
 */
#include "game/sounds/InGameSettingsSounds.h"

#include "game/haptics/HapticsSystem.h"

namespace tenfold {

void InGameSettingsSounds::PlayToggleFeedback() {
    HapticsSystem::PlaySelectionHaptic();
    PlayButtonClickSound();
}

} // namespace tenfold
