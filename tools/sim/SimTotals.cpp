/*
 * Folds level results one at a time into running sums and two count tables, then turns them into
 * the closing report. Adding a result touches every total at once, so the report can be asked for
 * at any point and changes nothing. Both tables are indexed by the value they count and grow on
 * demand, which lets percentiles and the long-run list be read off by walking them in order.
 */
#include "sim/SimTotals.h"

#include <algorithm>
#include <cstdio>

namespace tenfold::sim {

namespace {

double Mean(double total, int64_t count) {
    return count == 0 ? 0.0 : total / static_cast<double>(count);
}

double Milliseconds(int64_t frames, double stepSeconds) {
    return static_cast<double>(frames) * stepSeconds * 1000.0;
}

} // namespace

void SimTotals::Add(const SimLevelResult& result) {
    ++_levels;
    _won += result.Won() ? 1 : 0;
    _moves += result.Moves;
    _revives += result.Revives;
    _gameSeconds += result.GameSeconds();
    // The last level's step converts the frame counts of the whole run, so all levels added must
    // share one step length.
    _stepSeconds = result.StepSeconds;
    _highest = std::max(_highest, result.HighestNumber);
    // The list stops growing at the limit while the counts below go on, so the report can switch
    // to them at level 1001 without losing a level.
    if (_levels <= LISTED_LEVELS) {
        if (_levels > 1) {
            _highestList += ' ';
        }
        _highestList += std::to_string(result.HighestNumber);
    }
    // Negative numbers are counted in slot 0; a first result of 12 grows the table to 13 slots.
    const auto number = static_cast<size_t>(std::max(result.HighestNumber, 0));
    if (number >= _highestCounts.size()) {
        _highestCounts.resize(number + 1, 0);
    }
    ++_highestCounts[number];
    for (const int64_t frames : result.ReopenFrames) {
        const auto slot = static_cast<size_t>(std::max<int64_t>(frames, 0));
        if (slot >= _reopenCounts.size()) {
            _reopenCounts.resize(slot + 1, 0);
        }
        ++_reopenCounts[slot];
        // Raised once per counted time, so it equals the sum of the histogram, which the
        // percentile walk relies on.
        ++_chains;
    }
}

int64_t SimTotals::ReopenPercentile(double share) const {
    if (_chains == 0) {
        return 0;
    }
    // The element a sorted list of every time would hold at this index.
    const auto index = static_cast<int64_t>(share * static_cast<double>(_chains - 1));
    // With 5 chains a share of 0.5 gives index 2: counts of 2 at frame 3 and 3 at frame 4 make
    // seen 2, then 5, so the answer is 4.
    int64_t seen = 0;
    for (size_t frames = 0; frames < _reopenCounts.size(); ++frames) {
        seen += _reopenCounts[frames];
        if (seen > index) {
            return static_cast<int64_t>(frames);
        }
    }
    return static_cast<int64_t>(_reopenCounts.size()) - 1;
}

std::string SimTotals::HighestNumbers() const {
    if (_levels <= LISTED_LEVELS) {
        return _highestList;
    }
    std::string counted = "levels reaching each, from the highest:";
    // The index is unsigned, so it is tested before the decrement and the walk still reaches 0.
    for (size_t number = _highestCounts.size(); number-- > 0;) {
        if (_highestCounts[number] > 0) {
            counted += ' ';
            counted += std::to_string(number);
            counted += ": ";
            counted += std::to_string(_highestCounts[number]);
        }
    }
    return counted;
}

std::string SimTotals::Text(double wallSeconds) const {
    char line[512];
    std::string text;
    std::snprintf(
        line, sizeof line, "levels %lld, won %lld (win rate %.1f%%), mean moves %.1f, mean revives %.2f\n",
        static_cast<long long>(_levels), static_cast<long long>(_won),
        100.0 * Mean(static_cast<double>(_won), _levels), Mean(_moves, _levels), Mean(_revives, _levels));
    text += line;
    // Only the maximum goes through the fixed buffer; the list can outgrow 512 characters and is
    // joined as a string.
    std::snprintf(line, sizeof line, " (max %d)\n", _highest);
    text += "highest numbers: " + HighestNumbers() + line;
    std::snprintf(line, sizeof line,
                  "input open again after a release: median %.0f ms, p95 %.0f ms, max %.0f ms (%lld chains, "
                  "frames of %.1f ms)\n",
                  Milliseconds(ReopenPercentile(0.5), _stepSeconds),
                  Milliseconds(ReopenPercentile(0.95), _stepSeconds),
                  Milliseconds(ReopenPercentile(1.0), _stepSeconds), static_cast<long long>(_chains),
                  _stepSeconds * 1000.0);
    text += line;
    const double movesPerSecond = wallSeconds > 0.0 ? _moves / wallSeconds : 0.0;
    std::snprintf(line, sizeof line,
                  "game time %.1f s, wall clock %.2f s, %.0f simulated moves per wall-clock second",
                  _gameSeconds, wallSeconds, movesPerSecond);
    text += line;
    return text;
}

} // namespace tenfold::sim
