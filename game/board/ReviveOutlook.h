#pragma once

#include "game/board/GridIndexes.h"

#include <cstddef>
#include <cstdint>

namespace tenfold {

class GridSystem;

// What a revive would leave behind, worked out on number indexes before it is offered. The revive clears
// the lowest blocks (at most `count` whose index is at or below the lowest spawnable one, lowest first,
// board order among equals), the columns fall, and the emptied top cells are refilled with numbers that are
// not known yet; so only the blocks that stay can be counted on.
class ReviveOutlook {
public:
    // The board after the clear and the fall; the cells the refill will take stay EMPTY.
    static GridIndexes Settled(const GridIndexes& board, int32_t lowestSpawnableIndex, std::size_t count);
    // Whether the blocks that stay surely hold a merge, by the grid's own group search and rules.
    static bool LeavesMerge(GridSystem& grid, const GridIndexes& board, int32_t lowestSpawnableIndex,
                            std::size_t count);
};

} // namespace tenfold
