#pragma once

#include "engine/core/RandomGenerator.h"

#include <cstdint>

namespace engine {

// The process-wide uniform generator. It is seeded from the clock at start-up unless a seed is given
// (tests and --seed).
class Random {
public:
    static void Seed(uint64_t seed) { Generator().Seed(seed); }
    static void SeedFromClock();
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive) {
        return Generator().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Generator().Range(minInclusive, maxInclusive);
    }
    static float Value() { return Generator().Value(); }
    static RandomGenerator& Generator();
};

} // namespace engine
