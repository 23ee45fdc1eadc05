#pragma once

#include "engine/core/Vector.h"

#include <array>
#include <cstdint>
#include <string>

namespace tenfold {

// A cell address: row 0 is the bottom row; boards are traversed row-major.
struct GridIndex {
    int32_t Row = 0;
    int32_t Column = 0;

    constexpr bool operator==(const GridIndex&) const = default;
};

// Neighbours of one cell, in search order; at most eight, so no allocation per query.
struct GridNeighbours {
    std::array<GridIndex, 8> Cells{};
    int32_t Count = 0;

    const GridIndex* begin() const { return Cells.data(); }
    const GridIndex* end() const { return Cells.data() + Count; }
    const GridIndex& operator[](int32_t i) const { return Cells.at(static_cast<std::size_t>(i)); }
};

// The board's one coordinate system: cell positions in the blocks' parent space, drawing order,
// block names and the two neighbourhood rules. Bounds and geometry come from Constants.
class GridCoordinates {
public:
    static engine::Vec3 GetGridPosition(int32_t row, int32_t col);
    static engine::Vec3 GetGridPosition(GridIndex index) { return GetGridPosition(index.Row, index.Column); }

    // Lower rows and left columns get higher values and draw on top. The row is combined with the
    // column count and the column with the row count on purpose: that is the drawing order blocks use.
    static int32_t SortingOrder(int32_t row, int32_t col);

    // Scene-object name of the block at a cell: "Block_{row}_{col}".
    static std::string BlockName(int32_t row, int32_t col);

    static bool IsInside(int32_t row, int32_t col);

    // Left, right, below, above; with diagonals then below-left, below-right, above-left,
    // above-right. Cells off the board are skipped.
    static GridNeighbours GetNeighbours(GridIndex cell, bool allowDiagonal);

    // Whether a candidate block at candidatePos may follow the chain's last block at lastPos. Without
    // diagonals the other coordinate must match exactly, which holds because blocks of one row (or
    // column) get it from the same formula.
    static bool IsInRange(const engine::Vec3& lastPos, const engine::Vec3& candidatePos, bool allowDiagonal);

    // Largest axis distance still adjacent: between the pitch (1.0, 1.23) and twice the pitch.
    static constexpr float RANGE = 1.5f;
};

} // namespace tenfold
