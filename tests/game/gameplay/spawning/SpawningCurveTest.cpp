/*
 * Checks how AnimationCurve evaluates between, at and beyond its keys, and then the curve and
 * cluster lengths that the game's SpawningConfig hands to BlockSpawning. Linear and smooth
 * interpolation are tested separately, since the smooth one must also not overshoot. The config is
 * applied to a spawner and read back from it.
 */
#include "engine/core/AnimationCurve.h"
#include "game/config/SpawningConfig.h"
#include "game/gameplay/spawning/BlockSpawning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tenfold {
namespace {

using engine::AnimationCurve;
using Interpolation = engine::AnimationCurve::Interpolation;

struct CurveCase {
    float Time;
    float Value;
};

TEST(AnimationCurveTest, LinearJoinsKeysAndHoldsTheEnds) {
    // The keys are given out of order because the constructor has to sort them. At 0.25, halfway
    // between 1 and 0.6, the curve gives 0.8.
    const AnimationCurve curve({{1.f, 0.2f}, {0.f, 1.f}, {0.5f, 0.6f}}, Interpolation::Linear);
    const CurveCase cases[] = {
        {-1.f, 1.f}, {0.f, 1.f}, {0.25f, 0.8f}, {0.5f, 0.6f}, {0.75f, 0.4f}, {1.f, 0.2f}, {2.f, 0.2f},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.Time), c.Value, 1e-6f) << c.Time;
    }
    EXPECT_EQ(curve.Keys().front().Time, 0.f) << "keys are sorted by time";
    // A time that is not a number gives the first key's value instead of spreading into the
    // result.
    EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.f);
}

TEST(AnimationCurveTest, SmoothPassesThroughItsKeysWithoutOvershooting) {
    const AnimationCurve curve({{0.f, 1.f}, {0.3f, 0.9f}, {0.6f, 0.2f}, {1.f, 0.1f}});
    for (const engine::CurveKey& key : curve.Keys()) {
        EXPECT_NEAR(curve.Evaluate(key.Time), key.Value, 1e-6f);
    }
    float previous = curve.Evaluate(0.f);
    for (int i = 1; i <= 200; ++i) {
        const float value = curve.Evaluate(static_cast<float>(i) / 200.f);
        // The tolerance absorbs float rounding. A smooth curve that swung past a key would rise
        // somewhere between two samples and fail here.
        EXPECT_LE(value, previous + 1e-6f) << "falling keys give a falling curve, at " << i;
        EXPECT_GE(value, 0.1f - 1e-6f);
        previous = value;
    }
}

TEST(AnimationCurveTest, SmoothIsFlatAtAPeak) {
    const AnimationCurve curve({{0.f, 0.f}, {0.5f, 1.f}, {1.f, 0.f}});
    for (int i = 0; i <= 100; ++i) {
        EXPECT_LE(curve.Evaluate(static_cast<float>(i) / 100.f), 1.f + 1e-6f);
    }
    // A straight line would give exactly 0.5 here.
    EXPECT_GT(curve.Evaluate(0.25f), 0.5f) << "eases into the peak rather than running straight at it";
}

TEST(AnimationCurveTest, DegenerateCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
    EXPECT_EQ(AnimationCurve::Constant(0.4f).Evaluate(0.9f), 0.4f);
    // Two smooth keys make a straight line.
    const AnimationCurve two({{0.f, 0.f}, {1.f, 1.f}});
    EXPECT_NEAR(two.Evaluate(0.3f), 0.3f, 1e-6f);
    // Keys at the same time: the curve jumps to the later one there.
    const AnimationCurve step({{0.f, 0.f}, {0.5f, 0.f}, {0.5f, 1.f}, {1.f, 1.f}}, Interpolation::Linear);
    EXPECT_EQ(step.Evaluate(0.25f), 0.f);
    // Of the two keys at 0.5 the later one wins, so the value is already 1 at that time and not
    // only after it.
    EXPECT_EQ(step.Evaluate(0.5f), 1.f);
}

TEST(SpawningConfigTest, RefillsFavourTheTopOfTheBandButKeepTheLowest) {
    const SpawningConfig config = MakeSpawningConfig();
    const AnimationCurve& curve = config.SpawningCurve;
    float previous = curve.Evaluate(0.f);
    // Five samples, at 0, 0.25, 0.5, 0.75 and 1, stand for a band of five numbers.
    for (int i = 1; i <= 4; ++i) {
        const float value = curve.Evaluate(static_cast<float>(i) / 4.f);
        EXPECT_GT(value, previous) << "each step up the band is more likely";
        previous = value;
    }
    // Weights are the curve times 100, rounded, so the lowest number must keep a weight of at
    // least 10.
    EXPECT_GE(std::nearbyint(curve.Evaluate(0.f) * 100.f), 10.f) << "the lowest number still appears";

    BlockSpawning spawning;
    config.ApplyTo(spawning);
    EXPECT_EQ(spawning.MinClusterLength(), config.MinClusterLength);
    EXPECT_EQ(spawning.MaxClusterLength(), config.MaxClusterLength);
    EXPECT_FLOAT_EQ(spawning.SpawningCurve.Evaluate(0.5f), curve.Evaluate(0.5f));
}

} // namespace
} // namespace tenfold
