// The simulated player's choice of chain: the greedy pick on small boards, and that neither policy ever
// draws a chain the input handler would refuse.
#include "game/gameplay/bot/SimPolicy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tenfold::sim {
namespace {

// As drawn on screen: the first line is the top row, the last line is row 0.
using Table = std::vector<std::vector<int>>;

// Both tables must be rectangular and of the same shape, with at least one line, since the width
// is taken from the first. Without a stacks table each cell holds a stack of 1, so a chain's stack
// sum equals its length.
SimBoard MakeBoard(const Table& numbers, const Table& stacks = {}) {
    const auto rows = static_cast<int32_t>(numbers.size());
    const auto columns = static_cast<int32_t>(numbers.front().size());
    SimBoard board{GridIndexes(rows, columns), GridIndexes(rows, columns, 1)};
    for (int32_t line = 0; line < rows; ++line) {
        const int32_t row = rows - 1 - line;
        for (int32_t col = 0; col < columns; ++col) {
            const auto l = static_cast<size_t>(line);
            const auto c = static_cast<size_t>(col);
            board.Numbers[row][c] = numbers[l][c];
            if (!stacks.empty()) {
                board.Stacks[row][c] = stacks[l][c];
            }
        }
    }
    return board;
}

// Written apart from the policy: what the input handler accepts without diagonals.
std::string WhyNotDrawable(const SimBoard& board, const Chain& chain, int minLength) {
    // Comes first because the next step reads the front cell; with a minimum of at least 1, an
    // empty chain ends here.
    if (static_cast<int>(chain.size()) < minLength) {
        return "too short";
    }
    const int number = board.Numbers[chain.front()];
    for (size_t i = 0; i < chain.size(); ++i) {
        const GridIndex cell = chain[i];
        // The test for a negative number is needed as well: empty cells and markers equal one
        // another and would otherwise pass as a chain of one number.
        if (!board.Numbers.IsInside(cell.Row, cell.Column) || board.Numbers[cell] != number || number < 0) {
            return "cell " + std::to_string(i) + " off the board or of another number";
        }
        if (std::count(chain.begin(), chain.end(), cell) != 1) {
            return "cell " + std::to_string(i) + " repeated";
        }
        // The row and column distances add up to 1 only for a side neighbour; a corner neighbour
        // gives 2 and staying in place gives 0.
        if (i > 0 &&
            std::abs(cell.Row - chain[i - 1].Row) + std::abs(cell.Column - chain[i - 1].Column) != 1) {
            return "cell " + std::to_string(i) + " not next to the one before";
        }
    }
    return "";
}

// Drops the order, because a chain over the same cells may be drawn from either end. A repeated
// cell would vanish in the set, so this cannot replace the check for repeats.
std::set<std::pair<int, int>> CellsOf(const Chain& chain) {
    std::set<std::pair<int, int>> cells;
    for (const GridIndex cell : chain) {
        cells.insert({cell.Row, cell.Column});
    }
    return cells;
}

// At least three cells, no diagonal steps, and a search that goes no further than eight cells.
const ChainRules RULES{3, false, 8};

// Four 0s in a square (4 stacks in all), three 5s along the bottom (7) and three 2s up the right edge
// (9); nothing else can merge.
const Table MIXED_NUMBERS = {
    {1, 3, 6, 7, 2},
    {4, 8, 3, 9, 2},
    {0, 0, 1, 4, 2},
    {0, 0, 5, 5, 5},
};
// The sums come out as 1+1+1+1 = 4 for the 0s, 1+3+3 = 7 for the 5s and 3+3+3 = 9 for the 2s, so
// the longest chain has the smallest sum.
const Table MIXED_STACKS = {
    {1, 1, 1, 1, 3},
    {1, 1, 1, 1, 3},
    {1, 1, 1, 1, 3},
    {1, 1, 1, 3, 3},
};

TEST(SimPolicyTest, GreedyTakesTheChainWithTheMostStacksNotTheLongest) {
    const SimBoard board = MakeBoard(MIXED_NUMBERS, MIXED_STACKS);
    const std::optional<Chain> chain = SimPolicy::Greedy(board, RULES);
    ASSERT_TRUE(chain);
    EXPECT_EQ(WhyNotDrawable(board, *chain, 3), "");
    EXPECT_EQ(SimPolicy::StackSum(board, *chain), 9);
    // The 2s stand in the top three lines of the drawing, which are rows 3, 2 and 1 of column 4.
    EXPECT_EQ(CellsOf(*chain), (std::set<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}}));
}

TEST(SimPolicyTest, GreedyBreaksEqualSumsTowardTheLongerChain) {
    // The three 4s at the bottom (2 stacks each, found first) and the four 6s on top (1, 1, 2, 2) both sum
    // to 6; the four blocks win.
    const SimBoard board = MakeBoard(
        {
            {6, 6, 6, 6, 1},
            {2, 3, 1, 3, 2},
            {1, 2, 3, 2, 1},
            {4, 4, 4, 1, 3},
        },
        {
            {1, 1, 2, 2, 1},
            {1, 1, 1, 1, 1},
            {1, 1, 1, 1, 1},
            {2, 2, 2, 1, 1},
        });
    const std::optional<Chain> chain = SimPolicy::Greedy(board, RULES);
    ASSERT_TRUE(chain);
    // Three of the 6s reach at most 1+2+2 = 5, so a sum of 6 over four cells can only be the whole
    // top row.
    EXPECT_EQ(chain->size(), 4u);
    EXPECT_EQ(SimPolicy::StackSum(board, *chain), 6);
    EXPECT_EQ(WhyNotDrawable(board, *chain, 3), "");
}

TEST(SimPolicyTest, GreedyStopsAtTheLongestChainItSearches) {
    // Twenty equal blocks: the chain is cut at the search's length, never beyond.
    const SimBoard board = MakeBoard(Table(4, std::vector<int>(5, 2)));
    // Each stack is 1, so a longer chain always has a larger sum and only the limit stops it. A
    // limit of 3 is also the minimum length, which leaves a single length to choose.
    for (const int maxLength : {3, 5, 8}) {
        const std::optional<Chain> chain = SimPolicy::Greedy(board, ChainRules{3, false, maxLength});
        ASSERT_TRUE(chain);
        EXPECT_EQ(static_cast<int>(chain->size()), maxLength);
        EXPECT_EQ(WhyNotDrawable(board, *chain, 3), "");
    }
}

TEST(SimPolicyTest, BlocksTouchingAcrossACornerChainOnlyWithDiagonals) {
    // Only the three 7s could merge, and only along the diagonal; empty cells and markers never join.
    const SimBoard board = MakeBoard({
        {1, 2, 7, 1, 2},
        {3, 7, 4, -1, -2},
        {7, 5, 6, -1, -2},
        {1, 2, 3, 4, 5},
    });
    for (SimPolicyKind kind : {SimPolicyKind::Greedy, SimPolicyKind::Random}) {
        SimPolicy policy(kind, 7);
        // The same policy object is asked twice: it must find nothing without diagonals and still
        // find the chain once they are allowed.
        EXPECT_FALSE(policy.Choose(board, RULES)) << PolicyName(kind);
        const std::optional<Chain> diagonal = policy.Choose(board, ChainRules{3, true, 8});
        ASSERT_TRUE(diagonal) << PolicyName(kind);
        EXPECT_EQ(CellsOf(*diagonal), (std::set<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}}));
        // Uses the policy's own check, because WhyNotDrawable knows side steps only and would
        // refuse this chain.
        EXPECT_TRUE(SimPolicy::IsDrawable(board, *diagonal, ChainRules{3, true, 8}));
    }
}

TEST(SimPolicyTest, RandomPolicyOnlyEverDrawsValidChains) {
    const std::vector<SimBoard> boards = {
        MakeBoard(MIXED_NUMBERS, MIXED_STACKS),
        MakeBoard(Table(4, std::vector<int>(5, 2))),
        MakeBoard({
            {1, 1, 2, 2, 2},
            {1, 3, 3, 2, 4},
            {5, 3, 4, 4, 4},
            {5, 5, 0, 0, 4},
        }),
    };
    for (size_t b = 0; b < boards.size(); ++b) {
        // A fixed seed for each board makes a failing draw repeatable.
        SimPolicy policy(SimPolicyKind::Random, 1000 + b);
        // Holds the cells in drawing order, so the same cells drawn from the other end count as
        // another chain.
        std::set<std::vector<std::pair<int, int>>> distinct;
        for (int draw = 0; draw < 100; ++draw) {
            const std::optional<Chain> chain = policy.Choose(boards[b], RULES);
            ASSERT_TRUE(chain) << "board " << b;
            ASSERT_EQ(WhyNotDrawable(boards[b], *chain, 3), "") << "board " << b << ", draw " << draw;
            // Eight is the longest search in RULES; WhyNotDrawable checks only the minimum.
            ASSERT_LE(chain->size(), 8u);
            std::vector<std::pair<int, int>> cells;
            for (const GridIndex cell : *chain) {
                cells.emplace_back(cell.Row, cell.Column);
            }
            distinct.insert(cells);
        }
        // Not one chain over and over.
        EXPECT_GT(distinct.size(), 10u) << "board " << b;
    }
}

TEST(SimPolicyTest, RandomPolicyGivesEachChainTheSameChance) {
    // Three 3s in a row: exactly two chains (either direction), each about half of the draws.
    const SimBoard board = MakeBoard({
        {1, 2, 1, 2, 1},
        {2, 1, 2, 1, 2},
        {3, 3, 3, 2, 1},
        {1, 2, 1, 2, 4},
    });
    SimPolicy policy(SimPolicyKind::Random, 42);
    std::map<int, int> byFirstColumn;
    for (int draw = 0; draw < 2000; ++draw) {
        const std::optional<Chain> chain = policy.Choose(board, RULES);
        ASSERT_TRUE(chain);
        ASSERT_EQ(chain->size(), 3u);
        // The two chains cover the same cells, so the starting column, 0 or 2, tells the
        // direction.
        ++byFirstColumn[chain->front().Column];
    }
    // Comes before the lookups below, because operator[] would add a missing column with a count
    // of 0.
    ASSERT_EQ(byFirstColumn.size(), 2u);
    // For 2000 even draws the standard deviation is about 22, so a margin of 100 is more than four
    // of them, and the fixed seed gives the same counts on each run.
    EXPECT_NEAR(byFirstColumn[0], 1000, 100);
    EXPECT_NEAR(byFirstColumn[2], 1000, 100);
}

TEST(SimPolicyTest, SameSeedSameChoices) {
    const SimBoard board = MakeBoard(MIXED_NUMBERS, MIXED_STACKS);
    SimPolicy first(SimPolicyKind::Random, 9);
    SimPolicy second(SimPolicyKind::Random, 9);
    // Twenty draws compare the whole sequence, not just the first pick. The chains are compared
    // with their order, so the drawing direction must agree too.
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_EQ(first.Choose(board, RULES), second.Choose(board, RULES));
    }
}

TEST(SimPolicyTest, NothingToChooseWhenNoGroupIsLargeEnough) {
    // The largest groups are pairs, such as the two 3s and the two 4s, one short of the minimum of
    // three.
    const SimBoard board = MakeBoard({
        {1, 2, 1, 2, 1},
        {2, 1, 2, 1, 2},
        {3, 3, 1, 2, 1},
        {1, 2, 4, 4, 2},
    });
    for (SimPolicyKind kind : {SimPolicyKind::Greedy, SimPolicyKind::Random}) {
        SimPolicy policy(kind, 3);
        EXPECT_FALSE(policy.Choose(board, RULES)) << PolicyName(kind);
    }
}

TEST(SimPolicyTest, DrawableCheckRefusesWhatTheHandlerWouldRefuse) {
    const SimBoard board = MakeBoard(MIXED_NUMBERS, MIXED_STACKS);
    struct Case {
        const char* Name;
        Chain Cells;
        bool Drawable;
    };
    // Cells are row and column with row 0 at the bottom, so {3, 4} is the top right corner and {4,
    // 4} lies one row above the board. The diagonal case stays within the 0s, so it is refused for
    // its step alone. The empty chain has to be refused without reading a first cell.
    const std::vector<Case> cases = {
        {"square of 0s", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true},
        {"too short", {{0, 0}, {0, 1}}, false},
        {"repeats a cell", {{0, 0}, {0, 1}, {0, 0}}, false},
        {"jumps a cell", {{0, 2}, {0, 4}, {1, 4}}, false},
        {"another number", {{0, 1}, {0, 2}, {0, 3}}, false},
        {"diagonal step", {{0, 0}, {1, 1}, {1, 0}}, false},
        {"off the board", {{3, 4}, {2, 4}, {4, 4}}, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SimPolicy::IsDrawable(board, c.Cells, RULES), c.Drawable) << c.Name;
    }
}

} // namespace
} // namespace tenfold::sim
