/*
 * Checks the punch shape first as a plain function of time and then as a tween on a node's scale.
 * The curve swings out and back around zero with shrinking swings, and is zero at and beyond both
 * ends. The tween adds that curve times the punch to the start scale, which is why it must end
 * exactly where it began.
 */
#include "engine/tween/PunchTween.h"
#include "engine/tween/TweenTestSupport.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

using tweentest::NEAR;

// The largest |value| of each swing out and each swing back, sampled finely, in order.
std::vector<float> SwingPeaks(int vibrato, float elasticity) {
    std::vector<float> peaks;
    float peak = 0.f;
    float previous = 0.f;
    constexpr int SAMPLES = 4000;
    // Both ends are left out because the curve is zero there and would add no peak.
    for (int i = 1; i < SAMPLES; ++i) {
        const float value = PunchCurve(static_cast<float>(i) / SAMPLES, vibrato, elasticity);
        // A change of sign closes a swing. The test on `previous` keeps the zero start value from
        // counting as a swing before the first sample.
        if ((value > 0.f) != (previous > 0.f) && previous != 0.f) {
            peaks.push_back(peak);
            peak = 0.f;
        }
        peak = std::max(peak, std::abs(value));
        previous = value;
    }
    // The last swing has no crossing after it, so its peak is stored here.
    peaks.push_back(peak);
    return peaks;
}

TEST(PunchCurve, SwingsOutFirstShrinksEverySwingAndRestsAtBothEnds) {
    struct Case {
        int vibrato;
        float elasticity;
        size_t swings;
        bool goesBack;
    };
    const Case cases[] = {
        {10, 1.f, 10, true},
        {4, 1.f, 4, true},
        {4, 0.5f, 4, true},
        // No elasticity: it never goes past the start, so the swings back are flat.
        {6, 0.f, 1, false},
        // Fewer than one swing counts as one.
        {0, 1.f, 1, false},
        {-3, 1.f, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("vibrato " + std::to_string(c.vibrato) + ", elasticity " + std::to_string(c.elasticity));
        EXPECT_EQ(PunchCurve(0.f, c.vibrato, c.elasticity), 0.f);
        EXPECT_EQ(PunchCurve(1.f, c.vibrato, c.elasticity), 0.f);
        EXPECT_EQ(PunchCurve(-0.5f, c.vibrato, c.elasticity), 0.f);
        EXPECT_EQ(PunchCurve(1.5f, c.vibrato, c.elasticity), 0.f);
        // The middle of the first swing, for example 0.125 with four swings. The max applies the
        // rule that 0 and -3 count as one, and avoids dividing by zero.
        EXPECT_GT(PunchCurve(0.5f / static_cast<float>(std::max(c.vibrato, 1)), c.vibrato, c.elasticity),
                  0.f);
        const std::vector<float> peaks = SwingPeaks(c.vibrato, c.elasticity);
        if (c.goesBack) {
            EXPECT_EQ(peaks.size(), c.swings);
            // Each swing is smaller than the last one the same way.
            for (size_t i = 2; i < peaks.size(); ++i) {
                // Even entries swing out and odd ones back. Neighbours are not compared, since
                // elasticity shrinks only the swings back.
                EXPECT_LT(peaks[i], peaks[i - 2]) << "swing " << i;
            }
            // Swings back take `elasticity` of what they would be with full elasticity.
            EXPECT_NEAR(peaks[1], c.elasticity * SwingPeaks(c.vibrato, 1.f)[1], 1e-3f);
        } else {
            for (int i = 1; i < 100; ++i) {
                // With no swing back, the curve may touch zero but not pass below it.
                EXPECT_GE(PunchCurve(static_cast<float>(i) / 100.f, c.vibrato, c.elasticity), 0.f);
            }
        }
    }
}

class PunchScaleTest : public tweentest::TweenFixture {};

TEST_F(PunchScaleTest, ShakesAroundTheStartScaleAndEndsExactlyOnIt) {
    _node.LocalScale = {2.f, 1.f, 1.f};
    bool completed = false;
    Tweens::PunchScale(_node, {0.5f, 0.5f, 0.f}, 0.5f, 4, 1.f).OnComplete([&] { completed = true; });
    float highest = 0.f;
    float lowest = 10.f;
    // Half a second is 30 frames; stopping at 29 leaves completion to the single step after the
    // loop.
    for (int frame = 0; frame < 29; ++frame) {
        _runner.Step();
        highest = std::max(highest, _node.LocalScale.x);
        lowest = std::min(lowest, _node.LocalScale.x);
        // One shape on every axis, scaled by its punch.
        EXPECT_NEAR(_node.LocalScale.y - 1.f, _node.LocalScale.x - 2.f, NEAR);
        EXPECT_EQ(_node.LocalScale.z, 1.f);
    }
    EXPECT_FALSE(completed);
    // Asks for over 60% of the punch outward and, on the next line, over 20% of it backward.
    EXPECT_GT(highest, 2.3f);
    EXPECT_LT(lowest, 1.9f);
    _runner.Step();
    EXPECT_TRUE(completed);
    EXPECT_EQ(_node.LocalScale.x, 2.f);
    EXPECT_EQ(_node.LocalScale.y, 1.f);
}

TEST_F(PunchScaleTest, DiesQuietlyWithItsNode) {
    // A node of its own, because the test destroys it while the tween is running.
    Node& node = _world.CreateNode("Banner");
    bool killed = false;
    Tween punch = Tweens::PunchScale(node, {1.f, 1.f, 1.f}, 1.f).OnKill([&] { killed = true; });
    _runner.Steps(3);
    _world.Destroy(node);
    _runner.Steps(2);
    EXPECT_TRUE(killed);
    // The handle outlives its tween and can still be asked; it reports inactive.
    EXPECT_FALSE(punch.IsActive());
}

} // namespace
} // namespace engine
