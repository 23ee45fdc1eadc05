/*
 * Supplies the default pick step, which leaves the picked blocks untouched.
 */
#include "game/gameplay/boosters/PowerUpButton.h"

namespace tenfold {

void PowerUpButton::PowerUpStep(std::vector<ITouchable*>& selectedBlocks) {
    (void)selectedBlocks;
}

} // namespace tenfold
