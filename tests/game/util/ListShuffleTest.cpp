/*
 * Checks that the shuffle repeats for a given seed, keeps its entries, leaves short lists alone
 * and favours no order.
 */
#include "game/util/ListShuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

namespace tenfold {
namespace {

std::vector<int> Iota(int n) {
    std::vector<int> list(static_cast<size_t>(n));
    std::iota(list.begin(), list.end(), 0);
    return list;
}

TEST(ListShuffleTest, ASeedGivesTheSameOrderAndEveryEntryStays) {
    std::vector<int> first = Iota(20);
    std::vector<int> second = Iota(20);
    engine::RandomGenerator firstDraws(7);
    engine::RandomGenerator secondDraws(7);
    ListShuffle::Shuffle(first, firstDraws);
    ListShuffle::Shuffle(second, secondDraws);
    EXPECT_EQ(first, second);
    // The seed is fixed, so this cannot fail by chance on some runs.
    EXPECT_NE(first, Iota(20));
    // Sorting removes the order, so equality with 0 to 19 shows that no entry was lost or doubled.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, Iota(20));
}

TEST(ListShuffleTest, ShortListsAreLeftAlone) {
    std::vector<int> empty;
    std::vector<int> one = {5};
    engine::RandomGenerator random(1);
    ListShuffle::Shuffle(empty, random);
    ListShuffle::Shuffle(one, random);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(ListShuffleTest, EveryOrderIsEquallyLikely) {
    // A swap with any entry (not only the first k) would favour some orders of three by a fifth.
    engine::RandomGenerator random(12345);
    // Each of the six orders should come up about 4500 times. Swapping with any entry has 27 equal
    // paths, giving some orders 5 of 27, or 5000 draws, and others 4000, both well outside the
    // tolerance of 250.
    constexpr int DRAWS = 27000;
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < DRAWS; ++i) {
        std::vector<int> list = Iota(3);
        ListShuffle::Shuffle(list, random);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        EXPECT_NEAR(count, DRAWS / 6, 250) << order[0] << order[1] << order[2];
    }
}

} // namespace
} // namespace tenfold
