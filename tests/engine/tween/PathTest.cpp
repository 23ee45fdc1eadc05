/*
 * Checks paths twice: directly, by asking for the point at a fraction of the length, and through
 * tweens that move a node along them frame by frame. Both rest on the same rule, that progress is
 * measured in distance travelled, not in the curve's parameter. A tweened path begins at the
 * node's current position, so its point list leaves the start out.
 */
#include "engine/tween/Path.h"
#include "engine/tween/TweenTestSupport.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <vector>

namespace engine {
namespace {

using tweentest::ErrorLog;
using tweentest::NEAR;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = NEAR) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(PathTest, LinearPathIsWalkedByDistance) {
    const Path path = Path::Linear({{0.f, 0.f}, {3.f, 0.f}, {3.f, 4.f}});
    EXPECT_FLOAT_EQ(path.Length(), 7.f);
    struct Case {
        float fraction;
        Vec3 expected;
    };
    // The segments are 3 and 4 long. Fraction 5/7 is distance 5: the first segment uses 3 and the
    // second gives 2 more, {3, 2}. Fractions outside [0, 1] hold at the ends.
    const Case cases[] = {
        {0.f, {0.f, 0.f}},  {3.f / 7.f, {3.f, 0.f}}, {5.f / 7.f, {3.f, 2.f}}, {1.f, {3.f, 4.f}},
        {-1.f, {0.f, 0.f}}, {2.f, {3.f, 4.f}},       {1.f / 7.f, {1.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        ExpectNear(path.PointAt(c.fraction), c.expected);
    }
}

TEST(PathTest, DegeneratePathsStayOnTheirOnlyPoint) {
    EXPECT_EQ(Path().PointAt(0.5f), Vec3());
    const Path single = Path::Linear({{2.f, 1.f}});
    EXPECT_EQ(single.Length(), 0.f);
    EXPECT_EQ(single.PointAt(0.7f), Vec3(2.f, 1.f));
    // The first segment has no length and must not disturb the walk: half of the total 5 is 2.5
    // along the second, {2.5, 3}.
    const Path repeated = Path::Linear({{1.f, 1.f}, {1.f, 1.f}, {4.f, 5.f}});
    ExpectNear(repeated.PointAt(0.5f), {2.5f, 3.f});
    // A cubic segment takes four points, so three make none and the path rests on its first point.
    const Path shortCurve = Path::CubicBezier({{1.f, 0.f}, {2.f, 0.f}, {3.f, 0.f}});
    EXPECT_EQ(shortCurve.SegmentCount(), 0u);
    EXPECT_EQ(shortCurve.PointAt(1.f), Vec3(1.f, 0.f));
}

TEST(PathTest, BezierLengthMatchesAQuarterCircle) {
    // The usual four-point approximation of a unit quarter circle.
    const float k = 0.5522847f;
    const Path arc = Path::CubicBezier({{1.f, 0.f}, {1.f, k}, {k, 1.f}, {0.f, 1.f}});
    EXPECT_NEAR(arc.Length(), std::numbers::pi_v<float> / 2.f, 1e-3f);
    // The arc is symmetric, so half its length lies at 45 degrees.
    ExpectNear(arc.PointAt(0.5f), {0.70710678f, 0.70710678f}, 1e-3f);
    ExpectNear(arc.PointAt(1.f), {0.f, 1.f});
}

class PathTweenTest : public tweentest::TweenFixture {};

// The curve's own parameter runs six times faster in some places than in others; the walk must not.
TEST_F(PathTweenTest, BezierPathIsWalkedAtConstantSpeed) {
    _node.LocalPosition = {0.f, 0.f, 0.f};
    // The node's position and these six points make two segments joined at {6, 0}. The handles
    // there, {5, -4} and {2, -1.6}, point the same way; a corner would shorten the straight-line
    // step across it and spoil the comparison of steps.
    Tween tween =
        Tweens::MoveBezier(_node,
                           {{0.f, 4.f}, {1.f, 4.f}, {6.f, 0.f}, {8.f, -1.6f}, {11.f, 2.f}, {12.f, 2.f}}, 2.f)
            .SetEase(Ease::Linear);
    std::vector<float> steps;
    Vec3 previous = _node.LocalPosition;
    for (int frame = 0; frame < 120; ++frame) {
        _runner.Step();
        steps.push_back(Vec3::Distance(previous, _node.LocalPosition));
        previous = _node.LocalPosition;
    }
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(_node.LocalPosition, Vec3(12.f, 2.f, 0.f));
    const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
    // Rules out a stalled frame and keeps the ratio below from dividing by zero.
    EXPECT_GT(*shortest, 0.f);
    EXPECT_LT(*longest / *shortest, 1.01f);
}

TEST_F(PathTweenTest, LinearPathStartsAtTheNodeAndPassesEveryWaypoint) {
    _node.LocalPosition = {1.f, 1.f, 0.f};
    Tweens::MovePath(_node, {{4.f, 1.f}, {4.f, 5.f}, {0.f, 5.f}}, 1.1f).SetEase(Ease::Linear);
    // Length 11, so 10 units a second: 1 unit every 6 frames.
    _runner.Steps(18);
    ExpectNear(_node.LocalPosition, {4.f, 1.f});
    _runner.Steps(12);
    ExpectNear(_node.LocalPosition, {4.f, 3.f});
    _runner.Steps(36);
    ExpectNear(_node.LocalPosition, {0.f, 5.f});
}

TEST_F(PathTweenTest, BezierPointsThatDoNotMakeWholeSegmentsAreReported) {
    const ErrorLog errors;
    // The start and the first three points make one segment; {5, 5} is left over, so the node
    // still travels and stops at {1, 0}.
    Tweens::MoveBezier(_node, {{0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}, {5.f, 5.f}}, 0.5f);
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].find("4 points"), std::string::npos) << errors.Lines()[0];
    _runner.Steps(30);
    ExpectNear(_node.LocalPosition, {1.f, 0.f});
}

} // namespace
} // namespace engine
