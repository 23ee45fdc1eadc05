/*
 * Checks how a cell's row and column turn into a world position, a sorting order, a name and a
 * list of neighbours. Row 0 is the bottom row and column 0 the left one. Adjacency is tested in
 * two forms that have to agree on the board: GetNeighbours works on indexes and stops at the
 * edges, while IsInRange compares two world positions and knows nothing of cells. The expected
 * values are written out for a board of 4 rows and 5 columns.
 */
#include "game/board/GridCoordinates.h"
#include "game/core/Constants.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tenfold {
namespace {

// Copies just the filled range, so that a comparison covers the number of neighbours as well as
// their order.
std::vector<GridIndex> ToVector(const GridNeighbours& neighbours) {
    return {neighbours.begin(), neighbours.end()};
}

TEST(GridCoordinatesTest, CellPositions) {
    const float xs[] = {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f};
    const float ys[] = {-2.25f, -1.02f, 0.21f, 1.44f};
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t col = 0; col < 5; ++col) {
            const engine::Vec3 p = GridCoordinates::GetGridPosition(row, col);
            // The positions are computed, so x and y are compared with a tolerance of a few float
            // steps.
            EXPECT_FLOAT_EQ(p.x, xs[col]) << row << "," << col;
            EXPECT_FLOAT_EQ(p.y, ys[row]) << row << "," << col;
            EXPECT_EQ(p.z, 0.f);
        }
    }
    EXPECT_EQ(GridCoordinates::GetGridPosition(GridIndex{2, 3}), GridCoordinates::GetGridPosition(2, 3));
}

TEST(GridCoordinatesTest, SortingOrderDrawsLowerRowsAndLeftColumnsOnTop) {
    // Different cells may share an order: (0, 3) and (3, 1) both give 12 * 20 + 2 = 242. The set
    // therefore serves only to find the smallest and largest value, not to prove the orders
    // unique.
    std::set<int32_t> orders;
    for (int32_t row = 0; row < Constants::Rows; ++row) {
        for (int32_t col = 0; col < Constants::Columns; ++col) {
            const int32_t order = GridCoordinates::SortingOrder(row, col);
            EXPECT_GE(order, 62);
            EXPECT_LE(order, 602);
            if (row > 0) {
                EXPECT_GT(GridCoordinates::SortingOrder(row - 1, col), order);
            }
            if (col > 0) {
                EXPECT_GT(GridCoordinates::SortingOrder(row, col - 1), order);
            }
            orders.insert(order);
        }
    }
    // The extremes are opposite corners: (3, 4) gives 3 * 1 * 20 + 2 = 62 and (0, 0) gives 6 * 5 *
    // 20 + 2 = 602.
    EXPECT_EQ(*orders.begin(), 62);
    EXPECT_EQ(*orders.rbegin(), 602);
    // Row paired with the column count, column with the row count.
    EXPECT_EQ(GridCoordinates::SortingOrder(1, 2), (5 - 1 + 1) * (4 - 2 + 1) * 20 + 2);
}

TEST(GridCoordinatesTest, BlockNameIsRowThenColumn) {
    EXPECT_EQ(GridCoordinates::BlockName(3, 1), "Block_3_1");
    EXPECT_EQ(GridCoordinates::BlockName(0, 4), "Block_0_4");
}

TEST(GridCoordinatesTest, NeighbourCountsByCellKind) {
    struct Case {
        const char* Name;
        GridIndex Cell;
        int32_t Orthogonal;
        int32_t WithDiagonals;
    };
    const Case cases[] = {
        {"bottom-left corner", {0, 0}, 2, 3},
        {"top-right corner", {3, 4}, 2, 3},
        {"bottom edge", {0, 2}, 3, 5},
        {"left edge", {2, 0}, 3, 5},
        {"top edge", {3, 1}, 3, 5},
        {"inner", {1, 1}, 4, 8},
        {"inner", {2, 3}, 4, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridCoordinates::GetNeighbours(c.Cell, false).Count, c.Orthogonal) << c.Name;
        EXPECT_EQ(GridCoordinates::GetNeighbours(c.Cell, true).Count, c.WithDiagonals) << c.Name;
    }
}

TEST(GridCoordinatesTest, NeighbourOrderIsFixed) {
    // Left, right, below, above, then the diagonals: below left, below right, above left, above
    // right. The orthogonal result is exactly the first four entries, and a search that walks this
    // list inherits its order.
    const std::vector<GridIndex> expected{{1, 1}, {1, 3}, {0, 2}, {2, 2}, {0, 1}, {0, 3}, {2, 1}, {2, 3}};
    const std::vector<GridIndex> orthogonal(expected.begin(), expected.begin() + 4);
    EXPECT_EQ(ToVector(GridCoordinates::GetNeighbours({1, 2}, true)), expected);
    EXPECT_EQ(ToVector(GridCoordinates::GetNeighbours({1, 2}, false)), orthogonal);
    // Skipped cells keep the order of the rest.
    EXPECT_EQ(ToVector(GridCoordinates::GetNeighbours({0, 0}, true)),
              (std::vector<GridIndex>{{0, 1}, {1, 0}, {1, 1}}));
}

TEST(GridCoordinatesTest, NeighboursStopAtTheFarEdgesOfTheBoard) {
    // The constexpr locals compile only while Rows and Columns are compile-time constants.
    constexpr int32_t top = Constants::Rows - 1;
    constexpr int32_t right = Constants::Columns - 1;
    EXPECT_EQ(ToVector(GridCoordinates::GetNeighbours({top, right}, true)),
              (std::vector<GridIndex>{{top, right - 1}, {top - 1, right}, {top - 1, right - 1}}));
    EXPECT_EQ(ToVector(GridCoordinates::GetNeighbours({top, 2}, false)),
              (std::vector<GridIndex>{{top, 1}, {top, 3}, {top - 1, 2}}));
    EXPECT_TRUE(GridCoordinates::IsInside(top, right));
    EXPECT_FALSE(GridCoordinates::IsInside(Constants::Rows, 2));
    EXPECT_FALSE(GridCoordinates::IsInside(1, Constants::Columns));
}

// Each axis is measured by itself. A diagonal neighbour is 1 away in x and 1.23 in y, both within
// reach, although its straight distance is about 1.59. Two columns (2) or two rows (2.46) are too
// far. The cell itself counts as in range, so a caller that must exclude it has to check that
// separately.
TEST(GridCoordinatesTest, IsInRangeByPosition) {
    struct Case {
        const char* Name;
        GridIndex Candidate;
        bool Orthogonal;
        bool WithDiagonals;
    };
    const GridIndex last{1, 2};
    const Case cases[] = {
        {"left", {1, 1}, true, true},
        {"right", {1, 3}, true, true},
        {"below", {0, 2}, true, true},
        {"above", {2, 2}, true, true},
        {"one left one down", {0, 1}, false, true},
        {"one right one up", {2, 3}, false, true},
        {"two columns away", {1, 0}, false, false},
        {"two rows away", {3, 2}, false, false},
        {"knight move", {2, 0}, false, false},
        {"same cell", {1, 2}, true, true},
    };
    const engine::Vec3 lastPos = GridCoordinates::GetGridPosition(last);
    for (const Case& c : cases) {
        const engine::Vec3 candidatePos = GridCoordinates::GetGridPosition(c.Candidate);
        EXPECT_EQ(GridCoordinates::IsInRange(lastPos, candidatePos, false), c.Orthogonal) << c.Name;
        EXPECT_EQ(GridCoordinates::IsInRange(lastPos, candidatePos, true), c.WithDiagonals) << c.Name;
    }
}

TEST(GridCoordinatesTest, IsInRangeWithoutDiagonalsNeedsAnExactlySharedAxis) {
    const engine::Vec3 last{0.5f, 0.21f};
    // A y that differs by 0.0001 already breaks the shared axis, so the orthogonal check relies on
    // positions that come from the same grid computation. With diagonals on, only the reach
    // matters.
    EXPECT_FALSE(GridCoordinates::IsInRange(last, {1.5f, 0.2101f}, false));
    EXPECT_TRUE(GridCoordinates::IsInRange(last, {1.5f, 0.2101f}, true));
    EXPECT_FALSE(GridCoordinates::IsInRange(last, {0.5f, 1.72f}, true)) << "just beyond 1.5 vertically";
}

} // namespace
} // namespace tenfold
