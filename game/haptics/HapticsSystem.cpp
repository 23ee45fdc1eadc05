#include "game/haptics/HapticsSystem.h"

namespace tenfold {

void HapticsSystem::PlaySelectionHaptic() {}

} // namespace tenfold
