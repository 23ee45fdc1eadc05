#pragma once

#include "game/board/GridCoordinates.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace tenfold {

// A board of number indexes, [row][column] with row 0 at the bottom: the live board as the searches
// see it, or a spawn plan. -1 is an empty (or not yet assigned) cell; other negative values are
// markers. Fixed capacity, so boards are copied and scanned without touching the heap.
class GridIndexes {
public:
    static constexpr int32_t EMPTY = -1;
    static constexpr int32_t MAX_CELLS = 128;

    // Constants::Rows x Constants::Columns, every cell EMPTY.
    GridIndexes();
    // A shape whose cell count exceeds MAX_CELLS is logged and cut down to fit.
    GridIndexes(int32_t rows, int32_t columns, int32_t fill = EMPTY);

    // Rows bottom row first; short rows are padded with EMPTY.
    static GridIndexes FromRows(std::initializer_list<std::initializer_list<int32_t>> rows);
    // Any range of ranges of integers ([row][column], bottom row first), e.g. a fixed tutorial board.
    template <class RowRange> static GridIndexes From(const RowRange& rows);

    int32_t Rows() const { return _rows; }
    int32_t Columns() const { return _columns; }
    int32_t CellCount() const { return _rows * _columns; }
    bool IsInside(int32_t row, int32_t col) const {
        return row >= 0 && row < _rows && col >= 0 && col < _columns;
    }
    bool HasBoardShape() const;

    std::span<int32_t> operator[](int32_t row) { return {&_cells[Offset(row, 0)], Width()}; }
    std::span<const int32_t> operator[](int32_t row) const { return {&_cells[Offset(row, 0)], Width()}; }
    int32_t& operator[](GridIndex cell) { return _cells[Offset(cell.Row, cell.Column)]; }
    int32_t operator[](GridIndex cell) const { return _cells[Offset(cell.Row, cell.Column)]; }

    bool Contains(int32_t value) const;
    int32_t Count(int32_t value) const;

    bool operator==(const GridIndexes& other) const;

private:
    std::size_t Offset(int32_t row, int32_t col) const {
        return static_cast<std::size_t>(row * _columns + col);
    }
    std::size_t Width() const { return static_cast<std::size_t>(_columns); }

    int32_t _rows = 0;
    int32_t _columns = 0;
    std::array<int32_t, MAX_CELLS> _cells{};
};

template <class RowRange> GridIndexes GridIndexes::From(const RowRange& rows) {
    int32_t rowCount = 0;
    int32_t columnCount = 0;
    for (const auto& row : rows) {
        ++rowCount;
        int32_t width = 0;
        for ([[maybe_unused]] const auto& value : row) {
            ++width;
        }
        columnCount = width > columnCount ? width : columnCount;
    }
    GridIndexes grid(rowCount, columnCount);
    int32_t r = 0;
    for (const auto& row : rows) {
        int32_t c = 0;
        for (const auto& value : row) {
            if (grid.IsInside(r, c)) {
                grid[r][c] = static_cast<int32_t>(value);
            }
            ++c;
        }
        ++r;
    }
    return grid;
}

} // namespace tenfold
