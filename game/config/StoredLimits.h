#pragma once

#include "game/variables/IntRange.h"

#include <cstdint>
#include <limits>

namespace tenfold {

// The sane range of every stored number the game reads. A stored value outside its range is clamped
// when it is loaded (and logged with its key and the stored value); changes stop at the ends instead of
// wrapping around, so a counter at its top stays there and never turns negative.
struct StoredLimits {
    // The highest level: far beyond what anyone plays (a level a minute, day and night, for two years),
    // and the simulator's top level, so every level it plays can be stored. Winning it replays it.
    static constexpr int32_t MAX_LEVEL = 1'000'000;
    // A booster badge shows up to three digits.
    static constexpr int32_t MAX_BOOSTERS = 999;

    static constexpr IntRange LEVEL{1, MAX_LEVEL};
    static constexpr IntRange BOOSTER_COUNT{0, MAX_BOOSTERS};
    // Lifetime counters and bests saturate at the largest 32-bit value.
    static constexpr IntRange LIFETIME_COUNT{0, std::numeric_limits<int32_t>::max()};
    // Stored thresholds (plays and points before a revive or an interstitial is offered).
    static constexpr IntRange THRESHOLD{0, std::numeric_limits<int32_t>::max()};
};

} // namespace tenfold
