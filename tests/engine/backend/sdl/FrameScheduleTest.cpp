/*
 * Checks the arithmetic that decides how long to sleep after a frame and when the next one is due,
 * first on single calls and then in a loop. FrameSchedule::Next takes the previous due time, the
 * current time and the target rate; the due time it returns is fed into the next call. Time is
 * simulated throughout, so the results do not depend on how busy the machine is.
 */
#include "engine/backend/sdl/FrameSchedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr double DUE = 100.0;

TEST(FrameScheduleTest, WaitsUntilTheNextFrameIsDueAndNeverCatchesUpInABurst) {
    struct Case {
        const char* name;
        int targetFrameRate;
        double now;
        double expectedWait;
        double expectedNextDue;
    };
    // At 60 the period is about 16.67 ms. Being 10 ms past the next due time gives no wait but
    // keeps DUE + 1/60, so later frames can win the time back. Being a whole period past it moves
    // the schedule to now, which drops the missed time.
    const Case cases[] = {
        {"on time at 60: the rest of the period", 60, DUE + 0.005, 1.0 / 60 - 0.005, DUE + 1.0 / 60},
        {"on time at 30", 30, DUE + 0.005, 1.0 / 30 - 0.005, DUE + 1.0 / 30},
        {"on time at 120", 120, DUE + 0.002, 1.0 / 120 - 0.002, DUE + 1.0 / 120},
        {"a frame that took no time waits a whole period", 60, DUE, 1.0 / 60, DUE + 1.0 / 60},
        {"a frame that started early still waits for its due time", 60, DUE - 0.001, 1.0 / 60 + 0.001,
         DUE + 1.0 / 60},
        {"exactly due: no wait", 60, DUE + 1.0 / 60, 0.0, DUE + 1.0 / 60},
        {"late by part of a period: at once, schedule kept", 60, DUE + 1.0 / 60 + 0.01, 0.0, DUE + 1.0 / 60},
        {"a whole period behind: at once, from now", 60, DUE + 2.0 / 60, 0.0, DUE + 2.0 / 60},
        {"a stall: at once, from now", 60, DUE + 0.5, 0.0, DUE + 0.5},
        {"a stall at 120", 120, DUE + 0.05, 0.0, DUE + 0.05},
        {"target 0 is unpaced", 0, DUE + 0.005, 0.0, DUE + 0.005},
        {"a negative target is unpaced", -1, DUE + 0.005, 0.0, DUE + 0.005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        const FrameSchedule schedule = FrameSchedule::Next(DUE, c.now, c.targetFrameRate);

        EXPECT_NEAR(schedule.WaitSeconds, c.expectedWait, 1e-9);
        EXPECT_NEAR(schedule.NextDue, c.expectedNextDue, 1e-9);
    }
}

// A loop on a simulated clock whose frames take `workSeconds` and whose sleeps last whole milliseconds,
// rounded down, plus an overshoot, the way SDL_Delay does.
class PacedLoop {
public:
    PacedLoop(int targetFrameRate, double workSeconds) : _rate(targetFrameRate), _work(workSeconds) {}

    // Runs one frame from now and sleeps until the next is due; returns when the frame started.
    double Frame(double extraWork = 0.0) {
        const double start = _now;
        _now += _work + extraWork;
        const FrameSchedule schedule = FrameSchedule::Next(_due, _now, _rate);
        // At 60 with 3 ms of work, a wait of 13.67 ms becomes 13 plus 0.2 of overshoot, so the
        // next frame starts about 0.47 ms early. The due time kept is the schedule's, not the
        // clock's, so such errors do not add up.
        const double wholeMs = std::floor(schedule.WaitSeconds * 1000.0);
        if (wholeMs > 0.0) {
            _now += wholeMs / 1000.0 + OVERSLEEP_SECONDS;
        }
        _due = schedule.NextDue;
        return start;
    }
    double Now() const { return _now; }

private:
    static constexpr double OVERSLEEP_SECONDS = 0.0002;
    int _rate;
    double _work;
    double _now = 0.0;
    double _due = 0.0;
};

TEST(FrameScheduleTest, SleepsInWholeMillisecondsStillHoldTheTargetRate) {
    for (const int rate : {30, 60, 120}) {
        SCOPED_TRACE(rate);
        PacedLoop loop(rate, 0.003);
        int64_t frames = 0;
        while (loop.Now() < 10.0) {
            loop.Frame();
            ++frames;
        }
        EXPECT_NEAR(static_cast<double>(frames), 10.0 * rate, 1.0);
    }
}

TEST(FrameScheduleTest, AfterAStallTheNextFramesComeOnePeriodApart) {
    constexpr double PERIOD = 1.0 / 60;
    PacedLoop loop(60, 0.002);
    for (int i = 0; i < 10; ++i) {
        loop.Frame();
    }

    loop.Frame(0.2); // the stall
    const double afterStall = loop.Frame();
    double previous = afterStall;
    for (int i = 0; i < 10; ++i) {
        const double start = loop.Frame();
        SCOPED_TRACE(i);
        // Rounding a sleep down can shorten a gap by up to 1 ms, which the margin allows. Frames
        // run in a burst would start only their 2 ms of work apart.
        EXPECT_GT(start - previous, PERIOD - 0.0015);
        previous = start;
    }
}

} // namespace
} // namespace engine
