/*
 * Maps a chain's stack total to bonus stacks by testing thresholds from the top down, so 13 gives
 * 2 and 20 gives 5.
 */
#include "game/gameplay/IncrementCount.h"

#include "game/core/Constants.h"

namespace tenfold {

int IncrementCount::Get(int selectedBlocks) {
    if (selectedBlocks >= 16) {
        return 5;
    }
    if (selectedBlocks == 15) {
        return 4;
    }
    if (selectedBlocks == 14) {
        return 3;
    }
    if (selectedBlocks >= 12) {
        return 2;
    }
    return selectedBlocks >= Constants::MinStackCountForExtraCoin ? 1 : 0;
}

} // namespace tenfold
