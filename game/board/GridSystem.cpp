/*
 * Keeps the board's block pointers, lets blocks fall into gaps, and finds groups of touching equal
 * values. Most questions about numbers and merges are answered on a GridIndexes, either a snapshot
 * of the live blocks or a board the caller supplies, so planned boards can be judged without scene
 * objects. The group searches share one set of visited marks and one cached neighbour table, both
 * sized for the board shape in Constants. Init must come before blocks are added.
 */
#include "game/board/GridSystem.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/board/Block.h"
#include "game/core/Constants.h"
#include "game/variables/Bool.h"
#include "game/variables/Int.h"

#include <algorithm>
#include <string>

namespace tenfold {

namespace {

std::string CellText(int32_t row, int32_t col) {
    // Appended piece by piece: g++ 12 warns falsely about a literal + std::string here.
    std::string text = "(";
    text += std::to_string(row);
    text += ", ";
    text += std::to_string(col);
    text += ")";
    return text;
}

} // namespace

// Calling this again only forgets the old pointers; Reset is what destroys the blocks, so it has
// to run first if they should go.
void GridSystem::Init(engine::Node* blocksParent, int32_t minIndexInLevel) {
    _minIndexInLevel = minIndexInLevel;
    _rows = std::max(Constants::Rows, 0);
    _columns = std::max(Constants::Columns, 0);
    _grid.assign(static_cast<std::size_t>(_rows * _columns), nullptr);
    BlocksParent = blocksParent;
    _initialised = true;
}

void GridSystem::AddToGrid(int32_t row, int32_t col, Block* block) {
    if (row < 0 || row >= _rows || col < 0 || col >= _columns) {
        engine::Log::Error("[ERR][GridSystem] AddToGrid outside the board: " + CellText(row, col));
        return;
    }
    // Replaces whatever the cell held without destroying it, and does not tell the block its new
    // cell.
    _grid[CellOffset(row, col)] = block;
}

Block* GridSystem::GetBlockAtIndex(int32_t row, int32_t col) const {
    if (row < 0 || row >= _rows || col < 0 || col >= _columns) {
        return nullptr;
    }
    return _grid[CellOffset(row, col)];
}

std::vector<Block*> GridSystem::AllBlocks() const {
    std::vector<Block*> blocks;
    blocks.reserve(_grid.size());
    for (Block* block : _grid) {
        if (block != nullptr) {
            blocks.push_back(block);
        }
    }
    return blocks;
}

GridIndexes GridSystem::GetBlockIndexes() const {
    // Always the board's shape, so that a board not yet initialised scans as empty.
    GridIndexes indexes;
    // The smaller of both shapes bounds the copy, so neither array is read or written past its
    // end.
    const int32_t rows = std::min(_rows, indexes.Rows());
    const int32_t columns = std::min(_columns, indexes.Columns());
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < columns; ++col) {
            if (const Block* block = _grid[CellOffset(row, col)]) {
                indexes[row][col] = block->ColorIndex();
            }
        }
    }
    return indexes;
}

void GridSystem::Reset() {
    if (!_initialised) {
        return;
    }
    for (Block*& block : _grid) {
        if (block == nullptr) {
            continue;
        }
        engine::Node& node = block->GetNode();
        node.GetWorld().Destroy(node);
        // Cleared at once so that the grid keeps no pointer to a destroyed block; the shape and
        // the initialised state stay, ready for refilling.
        block = nullptr;
    }
}

// Drops blocks straight down, column by column, keeping their order. Scanning from the bottom,
// each block falls by the number of empty cells seen below it: with blocks in rows 0, 2 and 4, the
// second moves to row 1 and the third to row 2. The result is the live grid itself, empty cells
// included as null.
const std::vector<Block*>& GridSystem::Align() {
    for (int32_t col = 0; col < _columns; ++col) {
        int32_t empties = 0;
        for (int32_t row = 0; row < _rows; ++row) {
            Block*& cell = _grid[CellOffset(row, col)];
            if (cell == nullptr) {
                ++empties;
                continue;
            }
            if (empties == 0) {
                continue;
            }
            Block* block = cell;
            cell = nullptr;
            // This target is already empty, since the rows below have been packed, so no block is
            // overwritten.
            _grid[CellOffset(row - empties, col)] = block;
            block->AnimateToNewGridPosition(row - empties, col);
        }
    }
    return _grid;
}

// Returns a number, which is the highest colour index plus 1; an empty board gives 1.
int32_t GridSystem::GetMaxNumberInGrid() const {
    int32_t highest = 0;
    for (const Block* block : _grid) {
        if (block != nullptr) {
            highest = std::max(highest, block->ColorIndex());
        }
    }
    return highest + 1;
}

int32_t GridSystem::GetMaxNumberInGrid(const GridIndexes& gridIndexes) {
    // Starting from 0 keeps EMPTY and other negative markers out of the result.
    int32_t highest = 0;
    for (int32_t row = 0; row < gridIndexes.Rows(); ++row) {
        for (const int32_t value : gridIndexes[row]) {
            highest = std::max(highest, value);
        }
    }
    return highest + 1;
}

int32_t GridSystem::GetMinNumberAllowed() const {
    return GetMinNumberAllowed(GetBlockIndexes());
}

// Keeps the range of numbers at most MaxVariety wide, but never starts below the level's own
// minimum. With MaxVariety 5 and a highest number of 8, low is index 3; if _minIndexInLevel is 1,
// the result is number 4.
int32_t GridSystem::GetMinNumberAllowed(const GridIndexes& gridIndexes) const {
    const int32_t highest = GetMaxNumberInGrid(gridIndexes);
    const int32_t low = Constants::MaxVariety < highest ? highest - Constants::MaxVariety : 0;
    return std::max(low, _minIndexInLevel) + 1;
}

std::vector<Block*> GridSystem::GetAllBlockForColorIndex() const {
    // Takes the number back to a colour index, so the comparison below includes blocks exactly at
    // the minimum.
    const int32_t lowestSpawnable = GetMinNumberAllowed() - 1;
    std::vector<Block*> blocks;
    for (Block* block : _grid) {
        if (block != nullptr && block->ColorIndex() <= lowestSpawnable) {
            blocks.push_back(block);
        }
    }
    return blocks;
}

// Appends the group around one cell to the caller's list. Visited marks survive between calls, so
// a cell already collected adds nothing; call ClearVisitedArray before starting a fresh search.
void GridSystem::FindConnectedComponents(int32_t row, int32_t col, int32_t value,
                                         std::vector<GridIndex>& connectedComponents,
                                         const GridIndexes& gridIndexes) {
    if (!CheckShape(gridIndexes)) {
        return;
    }
    // The first search, or one after a shape change, must build the marks and the neighbour table
    // before either is indexed.
    if (_visited.size() != static_cast<std::size_t>(gridIndexes.CellCount()) ||
        _visitedColumns != gridIndexes.Columns()) {
        ClearVisitedArray();
    }
    if (!gridIndexes.IsInside(row, col) || _visited[VisitedOffset({row, col})] != 0 ||
        gridIndexes[row][col] != value) {
        return;
    }
    CollectGroup({row, col}, value, connectedComponents, gridIndexes, NeighbourTable(DiagonalAllowed()));
}

// Resets the marks for a new search. While the shape is unchanged the neighbour table is kept and
// only the marks are zeroed.
void GridSystem::ClearVisitedArray() {
    const int32_t rows = std::max(Constants::Rows, 0);
    const int32_t columns = std::max(Constants::Columns, 0);
    const auto cells = static_cast<std::size_t>(rows * columns);
    if (_visited.size() == cells && _visitedColumns == columns) {
        std::fill(_visited.begin(), _visited.end(), uint8_t{0});
        return;
    }
    _visited.assign(cells, 0);
    _visitedColumns = columns;
    // Each cell's neighbours under both rules, looked up once per board shape instead of per step.
    _neighbours.resize(2 * cells);
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < columns; ++col) {
            const std::size_t offset = VisitedOffset({row, col});
            _neighbours[offset] = GridCoordinates::GetNeighbours({row, col}, false);
            // The first half of the table holds the orthogonal lists, the second half the lists
            // with diagonals.
            _neighbours[cells + offset] = GridCoordinates::GetNeighbours({row, col}, true);
        }
    }
}

bool GridSystem::GridHasMatchingElements(const GridIndexes& gridIndexes) {
    const auto minForMerge = static_cast<std::size_t>(MinForMerge());
    bool found = false;
    ForEachGroup(gridIndexes, [&found, minForMerge](std::size_t size) {
        found = size >= minForMerge;
        // Returning false ends the scan at the first group that is large enough.
        return !found;
    });
    return found;
}

int32_t GridSystem::CountMergesPossible() {
    return CountMergesPossible(GetBlockIndexes());
}

// Each group adds at most 2: with a minimum of 3, sizes 3 and 4 add 1, while 5 and 9 both add 2.
int32_t GridSystem::CountMergesPossible(const GridIndexes& gridIndexes) {
    const int32_t minForMerge = MinForMerge();
    int32_t count = 0;
    ForEachGroup(gridIndexes, [&count, minForMerge](std::size_t groupSize) {
        const auto size = static_cast<int32_t>(groupSize);
        if (size >= minForMerge) {
            // A group two or more cells above the minimum can be split into two merges.
            count += size - minForMerge + 1 > 2 ? 2 : 1;
        }
        return true;
    });
    return count;
}

// Visits every group once in row-major order, passing its size to onGroup until that returns
// false. Only EMPTY is skipped, so other negative markers form groups too. It resets the shared
// marks, which discards those left by FindConnectedComponents.
template <class OnGroup> void GridSystem::ForEachGroup(const GridIndexes& gridIndexes, OnGroup&& onGroup) {
    if (!CheckShape(gridIndexes)) {
        return;
    }
    // Must precede NeighbourTable, because this call builds the table on first use.
    ClearVisitedArray();
    const GridNeighbours* table = NeighbourTable(DiagonalAllowed());
    for (int32_t row = 0; row < gridIndexes.Rows(); ++row) {
        for (int32_t col = 0; col < gridIndexes.Columns(); ++col) {
            const int32_t value = gridIndexes[row][col];
            if (value == GridIndexes::EMPTY || _visited[VisitedOffset({row, col})] != 0) {
                continue;
            }
            _group.clear();
            CollectGroup({row, col}, value, _group, gridIndexes, table);
            if (!onGroup(_group.size())) {
                return;
            }
        }
    }
}

int32_t GridSystem::MinForMerge() const {
    const int32_t value = MinAllowedForMerge != nullptr ? MinAllowedForMerge->Value : 0;
    // At least 1, because a negative setting cast to size_t would become a huge minimum; with no
    // variable set, single cells count as groups.
    return std::max(value, 1);
}

bool GridSystem::DiagonalAllowed() const {
    return AllowDiagonalMerge != nullptr && AllowDiagonalMerge->Value;
}

// Marks and neighbour table follow Constants, so a board of another shape would be indexed
// wrongly.
bool GridSystem::CheckShape(const GridIndexes& gridIndexes) const {
    if (gridIndexes.HasBoardShape()) {
        return true;
    }
    engine::Log::Error("[ERR][GridSystem] A board of " + std::to_string(gridIndexes.Rows()) + " x " +
                       std::to_string(gridIndexes.Columns()) + " cells does not match the grid of " +
                       std::to_string(Constants::Rows) + " x " + std::to_string(Constants::Columns));
    return false;
}

// Expects an unvisited cell that holds value. The recursion goes at most as deep as the group has
// cells.
void GridSystem::CollectGroup(GridIndex cell, int32_t value, std::vector<GridIndex>& group,
                              const GridIndexes& gridIndexes, const GridNeighbours* table) {
    const std::size_t offset = VisitedOffset(cell);
    // Marked before the neighbours are tried, otherwise two adjacent cells would call each other
    // endlessly.
    _visited[offset] = 1;
    group.push_back(cell);
    // Depth first, in the neighbour order; a neighbour is entered only when it belongs to the group.
    for (const GridIndex& next : table[offset]) {
        if (_visited[VisitedOffset(next)] == 0 && gridIndexes[next] == value) {
            CollectGroup(next, value, group, gridIndexes, table);
        }
    }
}

} // namespace tenfold
