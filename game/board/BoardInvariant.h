#pragma once

#include <string>

namespace tenfold {

class GridSystem;

// What must hold of the board whenever no move is resolving: every occupied cell holds a live block whose
// own cell is that cell, no block sits in two cells, every active block under the board's parent is in a
// cell, and every stack is at least 1. Cheap enough to check after every settled move.
class BoardInvariant {
public:
    // Empty when the board is sound, else the first break found, in words.
    static std::string Check(const GridSystem& grid);
};

} // namespace tenfold
