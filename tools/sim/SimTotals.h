#pragma once

#include "sim/SimLevelResult.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tenfold::sim {

// The run's totals, added up level by level so that a run of millions of levels keeps no per-level
// results: counts and sums, the highest number of each level (listed for a short run, counted for a long
// one), and the reopen times as a histogram of frames (its percentiles are those of the sorted list of
// every time).
class SimTotals {
public:
    // Up to this many levels the highest numbers are listed one by one.
    static constexpr int64_t LISTED_LEVELS = 1000;

    void Add(const SimLevelResult& result);
    // The closing lines; wallSeconds is what the run took on the clock.
    std::string Text(double wallSeconds) const;

private:
    // The smallest reopen time (frames) at or above which lies the given share of the chains.
    int64_t ReopenPercentile(double share) const;
    std::string HighestNumbers() const;

    int64_t _levels = 0;
    int64_t _won = 0;
    double _moves = 0.0;
    double _revives = 0.0;
    double _gameSeconds = 0.0;
    double _stepSeconds = 0.0;
    int32_t _highest = 0;
    std::string _highestList;
    // Levels by the highest number they reached.
    std::vector<int64_t> _highestCounts;
    // Chains by the frames it took input to open again after their release.
    std::vector<int64_t> _reopenCounts;
    int64_t _chains = 0;
};

} // namespace tenfold::sim
