/*
 * Steps one clock through a table of frame lengths and time scales and checks its totals after
 * each step.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ClockTest, AdvanceCountsFramesAndScalesOnlyGameTime) {
    struct Step {
        double dt;
        float timeScale;
        double time;
        double unscaledTime;
        double deltaTime;
    };
    // The clock carries over from row to row, so the times are running totals and the rows depend
    // on their order: the third adds 0.25 * 2 = 0.5 to 0.75, giving 1.25.
    const Step steps[] = {
        {0.5, 1.f, 0.5, 0.5, 0.5},   {0.5, 0.5f, 0.75, 1.0, 0.25}, {0.25, 2.f, 1.25, 1.25, 0.5},
        {1.0, 0.f, 1.25, 2.25, 0.0}, {1.0, -3.f, 1.25, 3.25, 0.0},
    };
    Clock clock;
    int64_t frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(frame);
        clock.SetTimeScale(step.timeScale);
        clock.Advance(step.dt);
        ++frame;

        EXPECT_EQ(clock.FrameCount(), frame);
        EXPECT_DOUBLE_EQ(clock.Time(), step.time);
        EXPECT_DOUBLE_EQ(clock.UnscaledTime(), step.unscaledTime);
        EXPECT_DOUBLE_EQ(clock.DeltaTime(), step.deltaTime);
        EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), step.dt);
    }
    EXPECT_EQ(clock.TimeScale(), 0.f); // a negative scale stops time instead of running it backwards
}

} // namespace
} // namespace engine
