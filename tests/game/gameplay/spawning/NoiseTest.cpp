/*
 * Pins the Noise functions that turn a number and a seed into a hash, a probability or a bounded
 * integer. Known results are compared first, then the hash is rebuilt step by step for a negative
 * input, and finally the ranges are checked, empty ones included.
 */
#include "game/gameplay/spawning/Noise.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tenfold {
namespace {

struct ProbabilityCase {
    int32_t Number;
    int32_t Seed;
    float Probability;
};

struct RandomCase {
    int32_t Number;
    int32_t Seed;
    int32_t MaxExclusive;
    int32_t Value;
};

// Reference values: a board laid out from a seed must come out the same on every build.
TEST(NoiseTest, ReferenceValues) {
    const ProbabilityCase probabilities[] = {{0, 0, 0.5669567f}, {1, 0, 0.0950838f}};
    for (const ProbabilityCase& c : probabilities) {
        EXPECT_NEAR(Noise::Probability(c.Number, c.Seed), c.Probability, 5e-8f) << c.Number << "," << c.Seed;
    }
    const RandomCase randoms[] = {{0, 0, 6, 3}, {0, 0, 20, 11}, {1, 0, 20, 1}, {0, 1, 20, 18}};
    for (const RandomCase& c : randoms) {
        EXPECT_EQ(Noise::Random(c.Number, c.Seed, c.MaxExclusive), c.Value)
            << c.Number << "," << c.Seed << "," << c.MaxExclusive;
    }
}

TEST(NoiseTest, NegativeInputsAreSignExtended) {
    // With sign extension -1 is 0xFFFF...FFFF; read as an unsigned 32-bit value it would be 0xFFFFFFFF.
    constexpr uint64_t MINUS_ONE = ~0ULL;
    uint64_t h = MINUS_ONE * 3039394381ULL;
    // The seed's share of the hash, which is zero for this pair.
    h += 0;
    h ^= h >> 8;
    h += 1759714724ULL;
    h ^= h << 8;
    h *= 458671337ULL;
    h ^= h >> 8;
    EXPECT_EQ(Noise::Hash(-1, 0), h);
    // Swapping number and seed must change the hash, so the two are not interchangeable.
    EXPECT_NE(Noise::Hash(-1, 0), Noise::Hash(0, -1));
}

TEST(NoiseTest, RangesStayInside) {
    for (int32_t number = -50; number < 500; ++number) {
        const float p = Noise::Probability(number, 12345);
        ASSERT_GE(p, 0.f);
        ASSERT_LE(p, 1.f);
        const int32_t r = Noise::Random(number, 12345, 7);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
        const int32_t shifted = Noise::Random(number, 12345, 3, 9);
        // The two-ended form is the lower end plus a draw over the width, here 9 - 3 = 6.
        ASSERT_EQ(shifted, 3 + Noise::Random(number, 12345, 6));
    }
}

TEST(NoiseTest, EmptyRangesGiveTheirLowerEnd) {
    EXPECT_EQ(Noise::Random(4, 9, 0), 0);
    EXPECT_EQ(Noise::Random(4, 9, -3), 0);
    EXPECT_EQ(Noise::Random(4, 9, 5, 5), 5);
    // An upper end below the lower one counts as empty rather than as a reversed range.
    EXPECT_EQ(Noise::Random(4, 9, 5, 2), 5);
    EXPECT_EQ(Noise::Random(4, 9, 0, 1), 0);
}

} // namespace
} // namespace tenfold
