#include "game/haptics/HapticsSystem.h"

namespace tenfold {

void HapticsSystem::PlaySelectionHaptic() {}

void HapticsSystem::PlayFailHaptic() {}

} // namespace tenfold
