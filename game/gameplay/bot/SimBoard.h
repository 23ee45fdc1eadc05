#pragma once

#include "game/board/GridCoordinates.h"
#include "game/board/GridIndexes.h"

#include <vector>

namespace tenfold::sim {

// A still board as the simulated player reads it: each cell's number index (-1 empty, other negatives
// are markers) and its stack count, both [row][column] with row 0 at the bottom.
struct SimBoard {
    GridIndexes Numbers;
    GridIndexes Stacks;
};

// Cells in drawing order: pressed on the first, released on the last (the block that survives).
using Chain = std::vector<GridIndex>;

// What makes a chain drawable: the fewest blocks the loop accepts, the neighbour rule, and how long a
// chain the search looks at (the number of simple paths grows fast with their length).
struct ChainRules {
    int MinLength = 3;
    bool AllowDiagonal = false;
    int MaxLength = 8;
};

} // namespace tenfold::sim
