/*
 * Turns a cell's row and column into a position, a drawing order, a name and a list of neighbours,
 * and tests whether two positions are adjacent. All of it is stateless arithmetic on Constants.
 * Neighbour lists work on cell indexes, while the range test works on positions, so a change of
 * pitch affects only the latter.
 */
#include "game/board/GridCoordinates.h"

#include "game/core/Constants.h"

#include <cmath>

namespace tenfold {

namespace {

constexpr std::array<GridIndex, 4> ORTHOGONAL_STEPS{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
constexpr std::array<GridIndex, 4> DIAGONAL_STEPS{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};

void AddInside(GridNeighbours& neighbours, GridIndex cell, const std::array<GridIndex, 4>& steps) {
    for (const GridIndex& step : steps) {
        const GridIndex next{cell.Row + step.Row, cell.Column + step.Column};
        if (GridCoordinates::IsInside(next.Row, next.Column)) {
            // Four orthogonal and four diagonal steps at most, so Count cannot pass the eight
            // slots.
            neighbours.Cells[static_cast<std::size_t>(neighbours.Count++)] = next;
        }
    }
}

} // namespace

engine::Vec3 GridCoordinates::GetGridPosition(int32_t row, int32_t col) {
    const float r = static_cast<float>(row);
    const float x = static_cast<float>(col) - Constants::GridOffsetColumn;
    // The row pitch is 1 + GridDeltaOffsetY, while the column pitch is 1.
    const float y = (r - Constants::GridOffsetRow) + Constants::GridDeltaOffsetY * r;
    return {x, y, 0.f};
}

int32_t GridCoordinates::SortingOrder(int32_t row, int32_t col) {
    // On a 5 x 5 board (0,0) gives 6 * 6 * 20 + 2 = 722, while (0,1) and (1,0) tie at 602; values
    // that differ are at least 20 apart.
    return (Constants::Columns - row + 1) * (Constants::Rows - col + 1) * 20 + 2;
}

std::string GridCoordinates::BlockName(int32_t row, int32_t col) {
    return "Block_" + std::to_string(row) + "_" + std::to_string(col);
}

bool GridCoordinates::IsInside(int32_t row, int32_t col) {
    return row >= 0 && row < Constants::Rows && col >= 0 && col < Constants::Columns;
}

GridNeighbours GridCoordinates::GetNeighbours(GridIndex cell, bool allowDiagonal) {
    GridNeighbours neighbours;
    AddInside(neighbours, cell, ORTHOGONAL_STEPS);
    if (allowDiagonal) {
        AddInside(neighbours, cell, DIAGONAL_STEPS);
    }
    return neighbours;
}

bool GridCoordinates::IsInRange(const engine::Vec3& lastPos, const engine::Vec3& candidatePos,
                                bool allowDiagonal) {
    const float deltaX = lastPos.x - candidatePos.x;
    const float deltaY = lastPos.y - candidatePos.y;
    const float dx = std::abs(deltaX);
    const float dy = std::abs(deltaY);
    if (allowDiagonal) {
        return dx <= RANGE && dy <= RANGE;
    }
    // Equal positions pass here and in the diagonal test.
    return (dx <= RANGE && deltaY == 0.f) || (deltaX == 0.f && dy <= RANGE);
}

} // namespace tenfold
