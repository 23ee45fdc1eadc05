#pragma once

#include "game/board/BlockColorConfig.h"

namespace tenfold {

// Builds the block style table the game ships with.
BlockColorConfig MakeBlockColorConfig();

} // namespace tenfold
