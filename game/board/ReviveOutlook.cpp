#include "game/board/ReviveOutlook.h"

#include "game/board/GridSystem.h"

#include <algorithm>
#include <vector>

namespace tenfold {

namespace {

// The cells the revive clears, in the order the live board picks its blocks: row by row from row 0, then
// the lowest numbers first.
std::vector<GridIndex> Targets(const GridIndexes& board, int32_t lowestSpawnableIndex, std::size_t count) {
    std::vector<GridIndex> cells;
    for (int32_t row = 0; row < board.Rows(); ++row) {
        for (int32_t col = 0; col < board.Columns(); ++col) {
            const int32_t value = board[row][col];
            if (value != GridIndexes::EMPTY && value <= lowestSpawnableIndex) {
                cells.push_back({row, col});
            }
        }
    }
    std::stable_sort(cells.begin(), cells.end(),
                     [&board](GridIndex a, GridIndex b) { return board[a] < board[b]; });
    cells.resize(std::min(cells.size(), count));
    return cells;
}

// Gravity as the grid applies it: each column keeps its blocks in order, packed toward row 0.
void Fall(GridIndexes& board) {
    for (int32_t col = 0; col < board.Columns(); ++col) {
        int32_t next = 0;
        for (int32_t row = 0; row < board.Rows(); ++row) {
            const int32_t value = board[row][col];
            if (value == GridIndexes::EMPTY) {
                continue;
            }
            board[row][col] = GridIndexes::EMPTY;
            board[next][col] = value;
            ++next;
        }
    }
}

} // namespace

GridIndexes ReviveOutlook::Settled(const GridIndexes& board, int32_t lowestSpawnableIndex,
                                   std::size_t count) {
    GridIndexes settled = board;
    for (const GridIndex cell : Targets(board, lowestSpawnableIndex, count)) {
        settled[cell] = GridIndexes::EMPTY;
    }
    Fall(settled);
    return settled;
}

bool ReviveOutlook::LeavesMerge(GridSystem& grid, const GridIndexes& board, int32_t lowestSpawnableIndex,
                                std::size_t count) {
    return grid.GridHasMatchingElements(Settled(board, lowestSpawnableIndex, count));
}

} // namespace tenfold
