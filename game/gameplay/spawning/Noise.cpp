#include "game/gameplay/spawning/Noise.h"

#include <cmath>

namespace tenfold {

namespace {

// Squirrel3's mixing constants. The arithmetic is 64-bit with wrap-around, which is what makes the
// boards of a seed reproducible: a narrower width would give other boards.
constexpr uint64_t BIT_NOISE1 = 3039394381ULL;
constexpr uint64_t BIT_NOISE2 = 1759714724ULL;
constexpr uint64_t BIT_NOISE3 = 458671337ULL;
constexpr uint64_t REDUCTION_MODULUS = 4294967295ULL;
constexpr float ONE_OVER_2_POW_32 = 2.3283064e-10f;

uint64_t SignExtended(int32_t value) {
    return static_cast<uint64_t>(static_cast<int64_t>(value));
}

} // namespace

uint64_t Noise::Hash(int32_t number, int32_t seed) {
    uint64_t h = SignExtended(number) * BIT_NOISE1;
    h += SignExtended(seed);
    h ^= h >> 8;
    h += BIT_NOISE2;
    h ^= h << 8;
    h *= BIT_NOISE3;
    h ^= h >> 8;
    return h;
}

float Noise::Probability(int32_t number, int32_t seed) {
    const double reduced = static_cast<double>(Hash(number, seed) % REDUCTION_MODULUS);
    const float p = static_cast<float>(reduced) * ONE_OVER_2_POW_32;
    return p > 1.f ? 1.f : p;
}

int32_t Noise::Random(int32_t number, int32_t seed, int32_t maxExclusive) {
    if (maxExclusive <= 0) {
        return 0;
    }
    const float range = static_cast<float>(maxExclusive);
    // A probability of exactly 1 wraps to 0 instead of landing on maxExclusive.
    const float v = std::fmod(Probability(number, seed) * range, range);
    return static_cast<int32_t>(std::floor(v));
}

int32_t Noise::Random(int32_t number, int32_t seed, int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const int64_t span = static_cast<int64_t>(maxExclusive) - minInclusive;
    if (span > INT32_MAX) {
        // Ranges this wide only come from damaged settings; keep the result inside the range.
        return minInclusive + Random(number, seed, INT32_MAX);
    }
    return minInclusive + Random(number, seed, static_cast<int32_t>(span));
}

} // namespace tenfold
