#pragma once

#include <cstdint>

namespace tenfold {

// A stateless hash-based random source: the same (number, seed) always gives the same value, so a
// board laid out from a seed can be laid out again. `number` is the position in the sequence.
class Noise {
public:
    // In [0, 1].
    static float Probability(int32_t number, int32_t seed);
    // In [0, maxExclusive); 0 when the range is empty (maxExclusive <= 0).
    static int32_t Random(int32_t number, int32_t seed, int32_t maxExclusive);
    // In [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int32_t Random(int32_t number, int32_t seed, int32_t minInclusive, int32_t maxExclusive);

    // The 64-bit hash behind both, before its reduction to [0, 1].
    static uint64_t Hash(int32_t number, int32_t seed);
};

} // namespace tenfold
