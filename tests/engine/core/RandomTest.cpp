/*
 * Checks the random generator for repeatable sequences, range limits, even spread, and saving and
 * restoring its state. Every generator here starts from a fixed seed, so a failure comes back on
 * each run and statistical checks don't pass or fail by luck.
 */
#include "engine/core/RandomGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace engine {
namespace {

struct Draws {
    std::vector<uint64_t> raw;
    std::vector<int32_t> ints;
    std::vector<float> floats;
    bool operator==(const Draws&) const = default;
};

Draws DrawFrom(RandomGenerator& generator) {
    Draws draws;
    // The three kinds of draw take turns on one generator, so if one of them leaves two generators
    // out of step, the later draws differ too.
    for (int i = 0; i < 64; ++i) {
        draws.raw.push_back(generator.NextU64());
        draws.ints.push_back(generator.Range(-50, 50));
        draws.floats.push_back(generator.Range(-1.f, 1.f));
    }
    return draws;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    for (const uint64_t seed : {uint64_t{0}, uint64_t{1}, uint64_t{0xDEADBEEF}, UINT64_MAX}) {
        SCOPED_TRACE(seed);
        RandomGenerator first(seed);
        // Starts from an unrelated seed, so the sequences match only if Seed replaces the whole
        // state.
        RandomGenerator second(12345);
        second.Seed(seed);

        EXPECT_EQ(DrawFrom(first), DrawFrom(second));
    }
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
    RandomGenerator first(1);
    RandomGenerator second(2);

    EXPECT_NE(DrawFrom(first).raw, DrawFrom(second).raw);
}

// The published splitmix64 outputs from state 0, each value being the previous one plus the increment.
TEST(RandomTest, SplitMix64GivesTheReferenceOutputs) {
    constexpr uint64_t INCREMENT = 0x9E3779B97F4A7C15ULL;
    const uint64_t expected[] = {0xE220A8397B1DCDAFULL, 0x6E789E6AA1B965F4ULL, 0x06C45D188009454FULL,
                                 0xF88BB8A8724C81ECULL};
    for (uint64_t i = 0; i < 4; ++i) {
        // The function adds the increment itself, so the first input is 0 rather than INCREMENT.
        // The product wraps modulo 2^64, just as the running state does.
        EXPECT_EQ(SplitMix64(i * INCREMENT), expected[i]) << i;
    }
}

TEST(RandomTest, IntRangeStaysInsideAndReachesEveryValue) {
    struct Case {
        int32_t min;
        int32_t max;
    };
    const Case cases[] = {{0, 1}, {0, 3}, {-5, 5}, {-3, -1}, {1000, 1007}};
    RandomGenerator generator(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int32_t> seen;
        // With at most ten values in a range, 2000 even draws leave practically no chance of
        // missing one.
        for (int i = 0; i < 2000; ++i) {
            const int32_t value = generator.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // The upper bound is excluded, so [-5, 5) holds 5 - (-5) = 10 values. Subtracting in 64
        // bits keeps the width from overflowing.
        EXPECT_EQ(static_cast<int64_t>(seen.size()), int64_t{c.max} - c.min);
    }
}

TEST(RandomTest, IntRangeHandlesTheWidestAndEmptyRanges) {
    RandomGenerator generator(3);
    constexpr int32_t LOW = std::numeric_limits<int32_t>::min();
    constexpr int32_t HIGH = std::numeric_limits<int32_t>::max();
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // This range is 2^32 - 1 wide, which doesn't fit in an int32_t; seeing both signs shows
        // that the width didn't collapse.
        const int32_t value = generator.Range(LOW, HIGH);
        ASSERT_LT(value, HIGH);
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
    // An empty or reversed range gives its first bound.
    EXPECT_EQ(generator.Range(4, 4), 4);
    EXPECT_EQ(generator.Range(4, -4), 4);
}

TEST(RandomTest, FloatRangeStaysInsideItsInclusiveBounds) {
    struct Case {
        float min;
        float max;
    };
    const Case cases[] = {{0.f, 1.f}, {-1.f, 1.f}, {10.f, 10.5f}, {-100.f, -99.f}, {2.f, 2.f}};
    RandomGenerator generator(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        // Each extreme starts at the opposite bound, so the first draw can replace both.
        float lowest = c.max;
        float highest = c.min;
        // Enough draws for the one percent margins below: the chance that 5000 even draws all miss
        // the lowest hundredth is 0.99^5000, about 1e-22. For {2, 2} both sides of those checks
        // are 0.
        for (int i = 0; i < 5000; ++i) {
            const float value = generator.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // The draws spread over the whole range rather than bunching.
        EXPECT_LE(lowest - c.min, (c.max - c.min) * 0.01f);
        EXPECT_LE(c.max - highest, (c.max - c.min) * 0.01f);
    }
}

// Pearson's chi-square over equal buckets; with 9 degrees of freedom a fair generator stays under 27.9 in
// 999 of 1000 seeds, and the seed is fixed, so this is a loose, stable check against a skewed mapping.
template <class Draw> double ChiSquare(int buckets, int samples, Draw draw) {
    std::vector<int> counts(static_cast<size_t>(buckets), 0);
    for (int i = 0; i < samples; ++i) {
        // The draw is used as an index without a check, so it has to return 0 to buckets - 1.
        ++counts[static_cast<size_t>(draw())];
    }
    const double expected = static_cast<double>(samples) / buckets;
    double sum = 0.0;
    for (const int count : counts) {
        const double diff = count - expected;
        // With 100000 samples in 10 buckets, 10000 are expected in each; a bucket holding 10100
        // adds 100 * 100 / 10000 = 1 to the sum.
        sum += diff * diff / expected;
    }
    return sum;
}

TEST(RandomTest, DrawsAreRoughlyUniform) {
    constexpr int BUCKETS = 10;
    constexpr int SAMPLES = 100000;
    constexpr double LIMIT = 27.9;
    // The four checks draw from this generator in turn, so reordering them or changing SAMPLES
    // gives the later ones other draws.
    RandomGenerator generator(2024);

    EXPECT_LT(ChiSquare(BUCKETS, SAMPLES, [&] { return generator.Range(0, BUCKETS); }), LIMIT);
    // Moves the range -5 to 4 onto the bucket numbers 0 to 9.
    EXPECT_LT(ChiSquare(BUCKETS, SAMPLES, [&] { return generator.Range(-5, 5) + 5; }), LIMIT);
    // The cap keeps a product that reaches BUCKETS, through a value of 1 or rounding, from
    // indexing past the last bucket.
    EXPECT_LT(ChiSquare(BUCKETS, SAMPLES,
                        [&] { return std::min(BUCKETS - 1, static_cast<int>(generator.Value() * BUCKETS)); }),
              LIMIT);
    EXPECT_LT(
        ChiSquare(BUCKETS, SAMPLES,
                  [&] { return std::min(BUCKETS - 1, static_cast<int>(generator.NextDouble() * BUCKETS)); }),
        LIMIT);
}

TEST(RandomTest, AStateTakenMidSequenceContinuesItInAnotherGenerator) {
    RandomGenerator original(99);
    // Moves the state away from its seeded start, so that restoring the seed alone wouldn't pass.
    for (int i = 0; i < 37; ++i) {
        original.NextU64();
    }
    RandomGenerator restored(1);
    ASSERT_TRUE(restored.SetState(original.GetState()));
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(restored.NextU64(), original.NextU64()) << "draw " << i;
    }
}

TEST(RandomTest, TheAllZeroStateIsRefusedAndChangesNothing) {
    RandomGenerator generator(5);
    const RandomGenerator::State before = generator.GetState();
    // State{} is all zeros. A refusal has to leave the old state whole, so that the caller can go
    // on drawing.
    EXPECT_FALSE(generator.SetState(RandomGenerator::State{}));
    EXPECT_EQ(generator.GetState(), before);
}

} // namespace
} // namespace engine
