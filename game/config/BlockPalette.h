#pragma once

#include "game/board/BlockColorConfig.h"
#include "game/core/Constants.h"

namespace tenfold {

struct BlockPalette {
    // One style per number from 1 to the highest a level can reach (targets stop at 64).
    static constexpr int NUMBER_COUNT = Constants::MaxNumber;
};

// Builds the block style table the game ships with.
BlockColorConfig MakeBlockColorConfig();

} // namespace tenfold
