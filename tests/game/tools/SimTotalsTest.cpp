// The run's closing lines: counts, means, reopen percentiles as a sorted list of every time would give
// them, and the highest numbers listed for a short run and counted for a long one.
#include "sim/SimTotals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenfold::sim {
namespace {

SimLevelResult Level(int32_t highest, bool won, std::vector<int64_t> reopen) {
    SimLevelResult result;
    result.End = won ? SimLevelEnd::TargetReached : SimLevelEnd::NoMergeLeft;
    result.Moves = static_cast<int32_t>(reopen.size());
    result.HighestNumber = highest;
    result.Frames = 40;
    result.StepSeconds = 0.25;
    result.ReopenFrames = std::move(reopen);
    return result;
}

void ExpectHas(const std::string& text, const std::string& part) {
    EXPECT_NE(text.find(part), std::string::npos) << "missing \"" << part << "\" in:\n" << text;
}

TEST(SimTotalsTest, CountsLevelsAndTakesReopenPercentilesOverEveryChain) {
    SimTotals totals;
    // Sorted, the 21 times are 0 x1, 1 x10, 2 x5, 4 x4, 9 x1: median index 10 -> 1, p95 index 19 -> 4.
    totals.Add(Level(6, true, {1, 1, 1, 1, 1, 0, 2, 2}));
    totals.Add(Level(9, false, {1, 1, 1, 1, 1, 2, 2, 2, 4, 4, 4}));
    totals.Add(Level(7, true, {4, 9}));
    const std::string text = totals.Text(2.0);
    ExpectHas(text, "levels 3, won 2 (win rate 66.7%), mean moves 7.0, mean revives 0.00");
    ExpectHas(text, "highest numbers: 6 9 7 (max 9)");
    ExpectHas(text, "median 250 ms, p95 1000 ms, max 2250 ms (21 chains, frames of 250.0 ms)");
    ExpectHas(text, "game time 30.0 s, wall clock 2.00 s, 10 simulated moves per wall-clock second");
}

TEST(SimTotalsTest, ALongRunCountsTheLevelsReachingEachHighestNumber) {
    SimTotals totals;
    for (int64_t i = 0; i < SimTotals::LISTED_LEVELS + 1; ++i) {
        totals.Add(Level(i % 3 == 0 ? 12 : 11, false, {}));
    }
    const std::string text = totals.Text(0.0);
    ExpectHas(text, "highest numbers: levels reaching each, from the highest: 12: 334 11: 667 (max 12)");
    ExpectHas(text, "median 0 ms, p95 0 ms, max 0 ms (0 chains");
}

} // namespace
} // namespace tenfold::sim
