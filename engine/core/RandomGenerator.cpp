/*
 * Advances a 256-bit state one step per 64-bit draw and maps the draws onto integer and float
 * ranges. Seed and SetState both replace the whole state, so the same state followed by the same
 * calls repeats the same numbers. An added or dropped draw shifts the results of those after it.
 */
#include "engine/core/RandomGenerator.h"

#include <cstddef>

namespace engine {

namespace {

constexpr uint64_t SPLITMIX_INCREMENT = 0x9E3779B97F4A7C15ULL;

// k must lie in 1 to 63, since k = 0 would shift right by 64, which is undefined.
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

uint64_t SplitMix64(uint64_t value) {
    uint64_t z = value + SPLITMIX_INCREMENT;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

void RandomGenerator::Seed(uint64_t seed) {
    // The splitmix64 sequence from the seed: consecutive outputs of one state.
    uint64_t x = seed;
    for (uint64_t& word : _state) {
        word = SplitMix64(x);
        x += SPLITMIX_INCREMENT;
    }
}

bool RandomGenerator::SetState(const State& state) {
    if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) {
        return false;
    }
    for (std::size_t i = 0; i < state.size(); ++i) {
        _state[i] = state[i];
    }
    return true;
}

uint64_t RandomGenerator::NextU64() {
    const uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    // Saved before the xors below change _state[1]; their order matters too, as each reads words
    // already updated.
    const uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

int32_t RandomGenerator::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened before subtracting: INT32_MIN to INT32_MAX spans 4294967295, which overflows
    // int32_t.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t draw = NextU64();
    // With a span of 10, UINT64_MAX % 10 is 5, so the top six values are redrawn; one call may
    // therefore use several draws.
    while (draw >= limit) {
        draw = NextU64();
    }
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(draw % span));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    // Dividing the top 53 bits by 2^53 - 1, not 2^53, lets the largest draw reach maxInclusive.
    const double unit = static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

} // namespace engine
