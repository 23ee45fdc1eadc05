/*
 * Adds merged blocks to a goal's count, which may run past its target.
 */
#include "game/gameplay/goals/GoalsBlockProgress.h"

namespace tenfold {

void GoalsBlockProgress::UpdateCount(int32_t index, int32_t count) {
    if (Index != ANY_INDEX && Index != index) {
        return;
    }
    Count += count;
}

} // namespace tenfold
