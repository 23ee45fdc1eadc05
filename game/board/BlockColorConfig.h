#pragma once

#include "game/board/BlockStyleInfo.h"

#include <string>
#include <vector>

namespace tenfold {

// The style table: one style per number index (wrapping past the end), plus the short list of styles the
// goal display shows by goal kind.
class BlockColorConfig {
public:
    std::string BoardSortingLayerName = "Board";
    std::string GameplaySortingLayerName = "Gameplay";
    std::vector<BlockStyleInfo> BlockInfos;
    std::vector<BlockStyleInfo> _shortListedStyles;

    // Callers pass non-negative indexes; an empty table gives a plain white style.
    const BlockStyleInfo& GetStyleForIndex(int index) const;
    const std::string& GetSpriteForIndex(int index) const { return GetStyleForIndex(index).Sprite; }
    const BlockStyleInfo& GetShortListedStyle(int goalIndex) const;
};

} // namespace tenfold
