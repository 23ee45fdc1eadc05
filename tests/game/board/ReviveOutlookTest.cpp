#include "game/board/ReviveOutlook.h"

#include "game/board/GridSystem.h"
#include "game/board/GridTestSupport.h"
#include "game/core/Constants.h"
#include "game/variables/Bool.h"
#include "game/variables/Int.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tenfold {
namespace {

using gridtest::Board;

constexpr int32_t E = GridIndexes::EMPTY;

// A board with no merge, the lowest spawnable index, the merge rule, and what the revive leaves: the board
// after its clear and fall (refilled cells still EMPTY) and whether that surely holds a merge. The fillers
// 5 6 5 6 5 / 7 8 7 8 7 have no equal neighbours, not even diagonally.
struct OutlookCase {
    const char* Name;
    GridIndexes Before;
    int32_t LowestSpawnable;
    bool Diagonal;
    GridIndexes Settled;
    bool LeavesMerge;
};

void PrintTo(const OutlookCase& c, std::ostream* out) {
    *out << c.Name;
}

class ReviveOutlookTest : public ::testing::TestWithParam<OutlookCase> {
protected:
    void SetUp() override {
        _grid.AllowDiagonalMerge = &_diagonal;
        _grid.MinAllowedForMerge = &_minForMerge;
        _grid.Init(nullptr, 0);
    }

    Bool _diagonal{"AllowDiagonalMerge", false};
    Int _minForMerge{"MinAllowedForMerge", 3};
    GridSystem _grid;
};

TEST_P(ReviveOutlookTest, ClearsTheLowestBlocksLetsTheColumnsFallAndCountsOnlyWhatStays) {
    const OutlookCase& c = GetParam();
    _diagonal.SetValue(c.Diagonal);
    ASSERT_FALSE(_grid.GridHasMatchingElements(c.Before));
    const GridIndexes settled = ReviveOutlook::Settled(c.Before, c.LowestSpawnable, 6);
    EXPECT_EQ(settled, c.Settled);
    EXPECT_EQ(ReviveOutlook::LeavesMerge(_grid, c.Before, c.LowestSpawnable, 6), c.LeavesMerge);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ReviveOutlookTest,
    ::testing::Values(
        // The 0 goes and the 2 above it falls in beside the other two.
        OutlookCase{"TheFallBringsThreeTogether",
                    Board({{7, 8, 7, 8, 7}, {5, 6, 5, 6, 5}, {2, 8, 7, 8, 7}, {0, 2, 2, 6, 5}}), 1, false,
                    Board({{E, 8, 7, 8, 7}, {7, 6, 5, 6, 5}, {5, 8, 7, 8, 7}, {2, 2, 2, 6, 5}}), true},
        // A 6 falls in instead; only a refilled number could still join the two 2s, and it is not known.
        OutlookCase{"OnlyTheRefillCouldHelp",
                    Board({{7, 8, 7, 8, 7}, {5, 6, 5, 6, 5}, {6, 8, 7, 8, 7}, {0, 2, 2, 6, 5}}), 1, false,
                    Board({{E, 8, 7, 8, 7}, {7, 6, 5, 6, 5}, {5, 8, 7, 8, 7}, {6, 2, 2, 6, 5}}), false},
        // The 2 would make way for the 3 above it, but it is above the lowest spawnable index and stays.
        OutlookCase{"NothingLowEnoughToClear",
                    Board({{7, 8, 7, 8, 7}, {5, 6, 5, 6, 5}, {3, 8, 7, 8, 7}, {2, 3, 3, 6, 5}}), 1, false,
                    Board({{7, 8, 7, 8, 7}, {5, 6, 5, 6, 5}, {3, 8, 7, 8, 7}, {2, 3, 3, 6, 5}}), false},
        // The lowest spawnable index itself is taken.
        OutlookCase{"TheLowestSpawnableIndexIsTaken",
                    Board({{7, 8, 7, 8, 7}, {5, 6, 5, 6, 5}, {3, 8, 7, 8, 7}, {2, 3, 3, 6, 5}}), 2, false,
                    Board({{E, 8, 7, 8, 7}, {7, 6, 5, 6, 5}, {5, 8, 7, 8, 7}, {3, 3, 3, 6, 5}}), true},
        // Seven candidates: the four 0s go first, then the first two 1s in board order (row 0 first); the
        // 1 on the right stays. Taking the first six in board order would keep a 0 and make no row of 7s.
        OutlookCase{"AtMostSixLowestNumberFirst",
                    Board({{7, 8, 7, 8, 7}, {6, 0, 5, 6, 5}, {0, 7, 0, 8, 0}, {1, 5, 1, 6, 1}}), 1, false,
                    Board({{E, E, E, 8, E}, {E, 8, E, 6, 7}, {7, 7, 7, 8, 5}, {6, 5, 5, 6, 1}}), true},
        // Three 2s meet only corner to corner: a merge only where diagonals count.
        OutlookCase{"CornerToCornerWithoutDiagonals",
                    Board({{2, 8, 7, 8, 7}, {5, 6, 5, 6, 5}, {6, 2, 7, 8, 7}, {0, 5, 2, 6, 5}}), 1, false,
                    Board({{E, 8, 7, 8, 7}, {2, 6, 5, 6, 5}, {5, 2, 7, 8, 7}, {6, 5, 2, 6, 5}}), false},
        OutlookCase{"CornerToCornerWithDiagonals",
                    Board({{2, 8, 7, 8, 7}, {5, 6, 5, 6, 5}, {6, 2, 7, 8, 7}, {0, 5, 2, 6, 5}}), 1, true,
                    Board({{E, 8, 7, 8, 7}, {2, 6, 5, 6, 5}, {5, 2, 7, 8, 7}, {6, 5, 2, 6, 5}}), true}),
    [](const ::testing::TestParamInfo<OutlookCase>& param) { return std::string(param.param.Name); });

} // namespace
} // namespace tenfold
