/*
 * Fixes the frame in which a suspended routine resumes, the order among routines due together, and
 * what nested, instant and throwing routines do to their parents. The coroutines write frame
 * numbers or notes into variables owned by the test, which steps the headless runner a known
 * number of frames and compares. Expected numbers rest on 60 frames a second, so 0.5 seconds is 30
 * frames. Routines are started between steps, and their waits count from the frame stepped last.
 */
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/CoreTestSupport.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHost.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using coretest::ErrorCapture;
using coretest::Journal;

// Frame counts begin at zero and grow, so -1 cannot be mistaken for a frame in which something
// resumed.
constexpr int64_t NEVER = -1;

enum class WaitKind { Game, Realtime, Frame };

// The seconds are ignored for Frame. The result is written only after the wait, so it keeps the
// caller's initial value if the routine never resumes.
Routine WaitOnce(WaitKind kind, double seconds, const Clock* clock, int64_t* resumedAt) {
    switch (kind) {
    case WaitKind::Game:
        co_await Wait(seconds);
        break;
    case WaitKind::Realtime:
        co_await WaitRealtime(seconds);
        break;
    case WaitKind::Frame:
        co_await NextFrame();
        break;
    }
    *resumedAt = clock->FrameCount();
}

// Waits twice in a row; the second wait starts inside the frame that ended the first.
Routine WaitTwice(double seconds, const Clock* clock, int64_t* first, int64_t* second) {
    co_await Wait(seconds);
    *first = clock->FrameCount();
    co_await Wait(seconds);
    *second = clock->FrameCount();
}

// Each pass records the frame it resumed in.
Routine WaitInALoop(WaitKind kind, double seconds, int passes, const Clock* clock,
                    std::vector<int64_t>* frames) {
    for (int i = 0; i < passes; ++i) {
        // Every kind other than Frame takes the game clock wait here, Realtime included.
        if (kind == WaitKind::Frame) {
            co_await NextFrame();
        } else {
            co_await Wait(seconds);
        }
        frames->push_back(clock->FrameCount());
    }
}

// The name is taken by value so that it lives in the coroutine frame. A reference to the caller's
// temporary string would dangle once StartRoutine had returned at the first suspension.
Routine WaitThenNote(double seconds, Journal* journal, std::string name) {
    co_await Wait(seconds);
    journal->push_back(name);
}

Routine NextFrameThenNote(Journal* journal, std::string name) {
    co_await NextFrame();
    journal->push_back(name);
}

// Waits first, then waits one frame, so that it starts its last wait late.
Routine WaitThenNextFrameThenNote(double seconds, Journal* journal, std::string name) {
    co_await Wait(seconds);
    co_await NextFrame();
    journal->push_back(name);
}

Routine Grandchild(const Clock* clock, Journal* journal) {
    journal->push_back("grandchild begins " + std::to_string(clock->FrameCount()));
    co_await Wait(0.25);
    journal->push_back("grandchild ends " + std::to_string(clock->FrameCount()));
}

// Started in frame 3, the grandchild's 0.25 seconds end in frame 18 (3 + 15). The child goes on in
// that same frame and its own wait ends in frame 33, where the parent resumes too.
Routine Child(const Clock* clock, Journal* journal) {
    journal->push_back("child begins " + std::to_string(clock->FrameCount()));
    co_await Grandchild(clock, journal);
    journal->push_back("child resumes " + std::to_string(clock->FrameCount()));
    co_await Wait(0.25);
    journal->push_back("child ends " + std::to_string(clock->FrameCount()));
}

Routine Parent(const Clock* clock, Journal* journal) {
    journal->push_back("parent begins " + std::to_string(clock->FrameCount()));
    co_await Child(clock, journal);
    journal->push_back("parent resumes " + std::to_string(clock->FrameCount()));
}

Routine Instant(Journal* journal) {
    journal->push_back("instant");
    // Makes this function a coroutine although it never suspends.
    co_return;
}

Routine AwaitInstantChildren(Journal* journal) {
    co_await Instant(journal);
    co_await Instant(journal);
    journal->push_back("parent goes on");
    co_await NextFrame();
    journal->push_back("parent after frame");
}

Routine WaitForFlag(const bool* flag, const Clock* clock, int64_t* resumedAt) {
    // A named local, so the predicate stays in the coroutine frame for the whole wait. It captures
    // the pointer and therefore reads the flag's current value at each check.
    const auto isSet = [flag] { return *flag; };
    co_await WaitUntil(isSet);
    *resumedAt = clock->FrameCount();
}

// With waitsBefore at 0 the throw happens inside StartRoutine; otherwise it happens while the
// world is stepping a frame.
Routine ThrowAt(int waitsBefore, Journal* journal) {
    for (int i = 0; i < waitsBefore; ++i) {
        co_await NextFrame();
    }
    journal->push_back("throws");
    throw std::runtime_error("boom");
}

Routine ThrowingChildThenGoOn(Journal* journal) {
    // The child throws after one frame, and the await returns normally instead of passing the
    // exception on. If it did pass it on, the notes below would be missing.
    co_await ThrowAt(1, journal);
    journal->push_back("parent goes on");
    co_await NextFrame();
    journal->push_back("parent ends");
}

class RoutineTimingTest : public ::testing::Test {
protected:
    const Clock* GetClock() const { return &_world.GetClock(); }

    // Declared before the runner and the host, which both refer to it, so it is destroyed after
    // them.
    World _world;
    HeadlessRunner _runner{_world};
    RoutineHost _host{&_world.GetScheduler()};
};

struct TimingCase {
    const char* name;
    WaitKind kind;
    double seconds;
    float timeScale;
    int64_t expectedFrames; // after the frame the wait started in; NEVER within 600 frames
};

TEST_F(RoutineTimingTest, WaitResumesInTheFirstFrameWhoseClockReachesItsEnd) {
    // A frame adds 1/60 second times the time scale to game time. A wait of 0.02 seconds is not
    // over after 0.0167 but is after 0.0333, hence 2 frames; 0.5 seconds at half speed needs 60.
    // Zero and negative waits still take one frame, even when time is stopped.
    const TimingCase cases[] = {
        {"half second", WaitKind::Game, 0.5, 1.f, 30},
        {"one second", WaitKind::Game, 1.0, 1.f, 60},
        {"exactly one frame", WaitKind::Game, 1.0 / 60.0, 1.f, 1},
        {"less than a frame", WaitKind::Game, 0.001, 1.f, 1},
        {"a frame and a bit", WaitKind::Game, 0.02, 1.f, 2},
        {"zero", WaitKind::Game, 0.0, 1.f, 1},
        {"negative", WaitKind::Game, -1.0, 1.f, 1},
        {"half speed doubles it", WaitKind::Game, 0.5, 0.5f, 60},
        {"double speed halves it", WaitKind::Game, 1.0, 2.f, 30},
        {"stopped time never ends it", WaitKind::Game, 0.25, 0.f, NEVER},
        {"zero still lasts a frame when time stops", WaitKind::Game, 0.0, 0.f, 1},
        {"realtime ignores half speed", WaitKind::Realtime, 0.5, 0.5f, 30},
        {"realtime ignores stopped time", WaitKind::Realtime, 0.5, 0.f, 30},
        {"realtime zero", WaitKind::Realtime, 0.0, 1.f, 1},
        {"next frame", WaitKind::Frame, 0.0, 1.f, 1},
        {"next frame when time stops", WaitKind::Frame, 0.0, 0.f, 1},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so that neither the time scale nor the clock carries over.
        // In the stopped time case the routine is still waiting at the end of the pass, and the
        // host goes before the world.
        World world;
        HeadlessRunner runner(world);
        RoutineHost host(&world.GetScheduler());
        world.GetClock().SetTimeScale(c.timeScale);
        runner.Steps(7); // a clock that is not at zero
        const int64_t startFrame = world.GetClock().FrameCount();
        int64_t resumedAt = NEVER;

        host.StartRoutine(WaitOnce(c.kind, c.seconds, &world.GetClock(), &resumedAt));
        runner.Steps(600);

        // NEVER is kept apart from the subtraction: -1 - 7 would give -8 and match no expected
        // value.
        const int64_t frames = resumedAt == NEVER ? NEVER : resumedAt - startFrame;
        EXPECT_EQ(frames, c.expectedFrames);
    }
}

TEST_F(RoutineTimingTest, WaitStartedInsideAFrameCountsFromThatFrame) {
    int64_t first = NEVER;
    int64_t second = NEVER;
    _runner.Steps(5);

    _host.StartRoutine(WaitTwice(0.5, GetClock(), &first, &second));
    _runner.Steps(100);

    EXPECT_EQ(first, 5 + 30);
    // The second wait counts from frame 35, where the first ended. Losing a frame between the two
    // would give 66 instead of 65.
    EXPECT_EQ(second, 5 + 60);
}

TEST_F(RoutineTimingTest, ShortWaitsStartedInsideAFrameNeverEndInThatSameFrame) {
    const std::pair<WaitKind, double> waits[] = {
        {WaitKind::Frame, 0.0}, {WaitKind::Game, 0.0}, {WaitKind::Game, -1.0}};
    for (const auto& [kind, seconds] : waits) {
        SCOPED_TRACE(seconds);
        std::vector<int64_t> frames;
        // The world is shared by the three passes and runs 5 frames in each, so the start is 0, 5
        // and then 10. Three one-frame waits fit in those 5 steps, so the routine is finished
        // before its vector goes away.
        const int64_t start = GetClock()->FrameCount();

        _host.StartRoutine(WaitInALoop(kind, seconds, 3, GetClock(), &frames));
        _runner.Steps(5);

        EXPECT_EQ(frames, (std::vector<int64_t>{start + 1, start + 2, start + 3}));
    }
}

TEST_F(RoutineTimingTest, ChangingTimeScaleDuringAWaitChangesWhenItEnds) {
    int64_t resumedAt = NEVER;
    _host.StartRoutine(WaitOnce(WaitKind::Game, 1.0, GetClock(), &resumedAt));
    _runner.Steps(30); // half a second of game time done
    _world.GetClock().SetTimeScale(0.5f);

    _runner.Steps(100);

    // The first 30 frames use up 0.5 of the 1.0 seconds. At half speed the other 0.5 takes 60
    // frames, so the wait ends in frame 90; an end fixed at the start would have given 60.
    EXPECT_EQ(resumedAt, 30 + 60);
}

TEST_F(RoutineTimingTest, RoutinesWhoseWaitEndsInTheSameFrameResumeInTheOrderTheyStartedWaiting) {
    Journal journal;
    // "late" is started first but starts its last wait only in frame 29, after the others.
    _host.StartRoutine(WaitThenNextFrameThenNote(29.0 / 60.0, &journal, "late"));
    _host.StartRoutine(WaitThenNote(0.5, &journal, "half second"));
    _host.StartRoutine(WaitThenNote(0.25, &journal, "quarter"));
    _runner.Steps(29);
    journal.clear(); // drop the quarter
    // Starts waiting after frame 29, so it is the last of the three routines due in frame 30. The
    // order of starting to wait decides, which puts "half second" (frame 0) before "late" (frame
    // 29).
    _host.StartRoutine(NextFrameThenNote(&journal, "next frame"));

    _runner.Step();

    EXPECT_EQ(journal, (Journal{"half second", "late", "next frame"}));
}

TEST_F(RoutineTimingTest, NestedRoutinesRunAtOnceAndResumeTheirParentInTheFrameTheyEnd) {
    Journal journal;
    _runner.Steps(3);

    _host.StartRoutine(Parent(GetClock(), &journal));
    // Copied before any step, to show that all three levels began inside StartRoutine itself.
    const Journal atStart = journal;
    _runner.Steps(60);

    EXPECT_EQ(atStart, (Journal{"parent begins 3", "child begins 3", "grandchild begins 3"}));
    EXPECT_EQ(journal,
              (Journal{"parent begins 3", "child begins 3", "grandchild begins 3", "grandchild ends 18",
                       "child resumes 18", "child ends 33", "parent resumes 33"}));
    EXPECT_EQ(_host.RunningRoutineCount(), 0u);
    EXPECT_EQ(_world.GetScheduler().RunningCount(), 0u);
}

TEST_F(RoutineTimingTest, ChildThatNeverWaitsLetsItsParentGoOnInTheSameFrame) {
    Journal journal;

    _host.StartRoutine(AwaitInstantChildren(&journal));

    // Checked before any step: both children and the parent's code after them ran within
    // StartRoutine.
    EXPECT_EQ(journal, (Journal{"instant", "instant", "parent goes on"}));
    _runner.Step();
    EXPECT_EQ(journal.back(), "parent after frame");
}

TEST_F(RoutineTimingTest, WaitUntilChecksOncePerFrameAndSkipsTheWaitWhenAlreadyTrue) {
    bool flag = false;
    int64_t resumedAt = NEVER;
    _host.StartRoutine(WaitForFlag(&flag, GetClock(), &resumedAt));
    _runner.Steps(10);
    EXPECT_EQ(resumedAt, NEVER);

    // Set between frames 10 and 11, so the check in frame 11 is the first to see it.
    flag = true;
    _runner.Step();
    EXPECT_EQ(resumedAt, 11);

    int64_t immediately = NEVER;
    _host.StartRoutine(WaitForFlag(&flag, GetClock(), &immediately));
    // No step was taken since the start, so the routine went straight through its await and the
    // frame count is still 11.
    EXPECT_EQ(immediately, 11);
}

TEST_F(RoutineTimingTest, StartRoutineRunsUpToTheFirstSuspensionAndReportsRunning) {
    Journal journal;

    const RoutineId id = _host.StartRoutine(WaitThenNote(0.5, &journal, "resumed"));

    EXPECT_NE(id, 0u);
    EXPECT_TRUE(_host.IsRoutineRunning(id));
    EXPECT_TRUE(_world.IsBusy());
    _runner.RunFor(0.5);
    EXPECT_EQ(journal, (Journal{"resumed"}));
    EXPECT_FALSE(_host.IsRoutineRunning(id));
    EXPECT_FALSE(_world.IsBusy());
}

TEST_F(RoutineTimingTest, HostWithoutAFrameLoopRefusesToStart) {
    ErrorCapture errors;
    Journal journal;
    RoutineHost detached;

    EXPECT_EQ(detached.StartRoutine(Instant(&journal)), 0u);
    // Instant writes in its first statement, so an empty journal shows that neither creating the
    // routine nor the refused start ran its body.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(errors.Errors().size(), 1u);
}

TEST_F(RoutineTimingTest, ExceptionIsLoggedAndEndsTheRoutine) {
    struct Case {
        const char* name;
        int waitsBefore;
    };
    const Case cases[] = {{"before the first suspension", 0}, {"after waiting", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorCapture errors;
        Journal journal;

        const RoutineId id = _host.StartRoutine(ThrowAt(c.waitsBefore, &journal));
        _runner.Steps(5);

        EXPECT_EQ(journal, (Journal{"throws"}));
        EXPECT_FALSE(_host.IsRoutineRunning(id));
        EXPECT_EQ(_world.GetScheduler().RunningCount(), 0u);
        // An assertion that ends the test on failure, because the next line reads the first
        // element.
        ASSERT_EQ(errors.Errors().size(), 1u);
        EXPECT_NE(errors.Errors()[0].find("boom"), std::string::npos);
    }
}

TEST_F(RoutineTimingTest, ExceptionInAChildEndsTheChildAndTheParentGoesOn) {
    ErrorCapture errors;
    Journal journal;

    _host.StartRoutine(ThrowingChildThenGoOn(&journal));
    _runner.Step();
    // Both notes come from the same step: the child throws in frame 1 and the parent goes on in
    // that frame, without waiting for the next.
    EXPECT_EQ(journal, (Journal{"throws", "parent goes on"}));
    _runner.Step();

    EXPECT_EQ(journal.back(), "parent ends");
    EXPECT_EQ(errors.Errors().size(), 1u);
    EXPECT_EQ(_host.RunningRoutineCount(), 0u);
}

} // namespace
} // namespace engine
