/*
 * Wraps an index around a style table, so with 5 styles index 7 gives entry 2. An empty table or a
 * negative index gives one shared default style, which avoids a modulo by zero.
 */
#include "game/board/BlockColorConfig.h"

namespace tenfold {

namespace {
const BlockStyleInfo& PlainStyle() {
    static const BlockStyleInfo plain;
    return plain;
}
} // namespace

const BlockStyleInfo& BlockColorConfig::GetStyleForIndex(int index) const {
    if (BlockInfos.empty() || index < 0) {
        return PlainStyle();
    }
    return BlockInfos[static_cast<size_t>(index) % BlockInfos.size()];
}

const BlockStyleInfo& BlockColorConfig::GetShortListedStyle(int goalIndex) const {
    if (_shortListedStyles.empty() || goalIndex < 0) {
        return PlainStyle();
    }
    return _shortListedStyles[static_cast<size_t>(goalIndex) % _shortListedStyles.size()];
}

} // namespace tenfold
