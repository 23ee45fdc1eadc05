#pragma once

#include "game/board/GridCoordinates.h"
#include "game/board/GridIndexes.h"

#include <cstdint>
#include <vector>

namespace engine {
class Node;
}

namespace tenfold {

class Block;
class Bool;
class Int;

// The board model: which block sits in which cell, the groups of equal numbers, how many merges are
// left, gravity, and the band of numbers new blocks may take. One shared instance; the game loop
// re-initialises it at every level start. It draws nothing: falling blocks animate themselves.
class GridSystem {
public:
    // Read at every search. Unwired flags read as false; a merge needs at least one block whatever
    // MinAllowedForMerge says.
    Bool* AllowDiagonalMerge = nullptr;
    Int* MinAllowedForMerge = nullptr;
    engine::Node* BlocksParent = nullptr;

    // Level start: a new empty board of Constants::Rows x Constants::Columns under this parent.
    void Init(engine::Node* blocksParent, int32_t minIndexInLevel);
    bool IsInitialised() const { return _initialised; }
    int32_t MinIndexInLevel() const { return _minIndexInLevel; }

    // Cells outside the board are logged and ignored (read as empty).
    void AddToGrid(int32_t row, int32_t col, Block* block);
    Block* GetBlockAtIndex(int32_t row, int32_t col) const;
    // Row-major, occupied cells only.
    std::vector<Block*> AllBlocks() const;
    // Each cell's number index, -1 where empty.
    GridIndexes GetBlockIndexes() const;

    // Destroys every block's scene object (at the end of the frame) and empties the board.
    void Reset();
    // Gravity: every column is compacted toward row 0; moved blocks start their fall at once.
    // Returns the board, row-major.
    const std::vector<Block*>& Align();

    // 1 + the highest number index on the board (markers and an empty board count as index 0).
    int32_t GetMaxNumberInGrid() const;
    static int32_t GetMaxNumberInGrid(const GridIndexes& gridIndexes);
    // The lowest 1-based number new blocks may take: the MaxVariety highest numbers up to the
    // current maximum, never below the level's minimum.
    int32_t GetMinNumberAllowed() const;
    int32_t GetMinNumberAllowed(const GridIndexes& gridIndexes) const;
    // Blocks at or below the lowest spawnable number, row-major.
    std::vector<Block*> GetAllBlockForColorIndex() const;

    // Appends the cells of the group of `value` that contains (row, col) and marks them visited.
    // gridIndexes must have the board's shape.
    void FindConnectedComponents(int32_t row, int32_t col, int32_t value,
                                 std::vector<GridIndex>& connectedComponents, const GridIndexes& gridIndexes);
    void ClearVisitedArray();
    // Whether some group holds at least MinAllowedForMerge cells. Works on plans as well as the board.
    bool GridHasMatchingElements(const GridIndexes& gridIndexes);
    // Merge opportunities: 1 per group of at least MinAllowedForMerge cells, 2 for a group two or more
    // cells larger than that.
    int32_t CountMergesPossible();
    int32_t CountMergesPossible(const GridIndexes& gridIndexes);

private:
    int32_t MinForMerge() const;
    bool DiagonalAllowed() const;
    bool CheckShape(const GridIndexes& gridIndexes) const;
    template <class OnGroup> void ForEachGroup(const GridIndexes& gridIndexes, OnGroup&& onGroup);
    void CollectGroup(GridIndex cell, int32_t value, std::vector<GridIndex>& group,
                      const GridIndexes& gridIndexes, const GridNeighbours* table);
    const GridNeighbours* NeighbourTable(bool diagonal) const {
        return _neighbours.data() + (diagonal ? _visited.size() : 0);
    }
    std::size_t VisitedOffset(GridIndex cell) const {
        return static_cast<std::size_t>(cell.Row * _visitedColumns + cell.Column);
    }
    std::size_t CellOffset(int32_t row, int32_t col) const {
        return static_cast<std::size_t>(row * _columns + col);
    }

    std::vector<Block*> _grid;
    std::vector<uint8_t> _visited;
    int32_t _visitedColumns = 0;
    // Neighbours of every cell, without diagonals then with them; built with the marks.
    std::vector<GridNeighbours> _neighbours;
    int32_t _minIndexInLevel = 0;
    int32_t _rows = 0;
    int32_t _columns = 0;
    bool _initialised = false;
    // Reused for every group of a scan, so a scan does not allocate.
    std::vector<GridIndex> _group;
};

} // namespace tenfold
