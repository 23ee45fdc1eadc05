/*
 * Builds, compares and searches small boards kept in a fixed array. The constructor settles the
 * shape, and the cells in use are then the first CellCount() entries; the scans here stop at that
 * point, so the unused tail never affects a result.
 */
#include "game/board/GridIndexes.h"

#include "engine/core/Log.h"
#include "game/core/Constants.h"

#include <algorithm>
#include <string>

namespace tenfold {

GridIndexes::GridIndexes() : GridIndexes(Constants::Rows, Constants::Columns) {}

GridIndexes::GridIndexes(int32_t rows, int32_t columns, int32_t fill)
    : _rows(std::max(rows, 0)), _columns(std::max(columns, 0)) {
    // Multiplied in 64 bits so that huge dimensions cannot overflow before the check.
    if (static_cast<int64_t>(_rows) * _columns > MAX_CELLS) {
        engine::Log::Error("[ERR][GridIndexes] A board of " + std::to_string(rows) + " x " +
                           std::to_string(columns) + " cells exceeds " + std::to_string(MAX_CELLS) +
                           " cells; rows cut to fit");
        _columns = std::min(_columns, MAX_CELLS);
        // Columns are kept where possible: 20 rows x 10 columns becomes 12 x 10, as 128 / 10 is
        // 12.
        _rows = _columns == 0 ? 0 : MAX_CELLS / _columns;
    }
    std::fill_n(_cells.begin(), CellCount(), fill);
}

GridIndexes GridIndexes::FromRows(std::initializer_list<std::initializer_list<int32_t>> rows) {
    return From(rows);
}

bool GridIndexes::HasBoardShape() const {
    return _rows == Constants::Rows && _columns == Constants::Columns;
}

bool GridIndexes::Contains(int32_t value) const {
    const auto end = _cells.begin() + CellCount();
    return std::find(_cells.begin(), end, value) != end;
}

int32_t GridIndexes::Count(int32_t value) const {
    return static_cast<int32_t>(std::count(_cells.begin(), _cells.begin() + CellCount(), value));
}

bool GridIndexes::operator==(const GridIndexes& other) const {
    // The shape is compared first: 2 x 6 and 3 x 4 boards hold equally many cells but differ.
    return _rows == other._rows && _columns == other._columns &&
           std::equal(_cells.begin(), _cells.begin() + CellCount(), other._cells.begin());
}

} // namespace tenfold
