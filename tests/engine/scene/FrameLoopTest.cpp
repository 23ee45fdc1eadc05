/*
 * Steps worlds with the headless runner and checks what one frame does and how many frames a run
 * takes. The clock moves first, then come queued input, pending starts, updates, routines and
 * finally destruction, and the journal written by probes, targets and routines must show that
 * order. Components without per-frame work drop out of the update pass without disturbing the
 * order of the others. The runner tests then compare frame counts and clock times for fixed steps,
 * durations, predicates and target rates.
 */
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/input/BoxTarget.h"
#include "engine/scene/Probe.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace engine {
namespace {

using coretest::Journal;
using inputtest::BoxTarget;
using scenetest::Probe;

// The name is taken by value, so the coroutine frame owns a copy that outlasts the caller's
// temporary. The journal is only pointed to and must outlive the routine.
Routine NoteEveryFrame(Journal* journal, std::string name) {
    while (true) {
        co_await NextFrame();
        journal->push_back(name);
    }
}

// The callable is also taken by value, as it is called a frame after the caller has moved on.
Routine CallAfterAFrame(std::function<void()> call) {
    co_await NextFrame();
    call();
}

TEST(FrameLoopTest, OneFrameRunsClockInputStartUpdateRoutinesThenDestruction) {
    Journal journal;
    World world;
    HeadlessRunner runner(world);
    world.CreateNode("button").AddComponent<BoxTarget>(&journal, "button", Vec2{0.f, 0.f}, Vec2{100.f, 100.f},
                                                       0);
    Probe& old = world.CreateNode("old").AddComponent<Probe>(&journal, "old");
    Probe& doomed = world.CreateNode("doomed").AddComponent<Probe>(&journal, "doomed");
    // Uses up the starts of the two older probes, so only "new" starts in the frame being checked.
    runner.Step();
    old.StartRoutine(NoteEveryFrame(&journal, "routine"));
    // Marks the node before its probe has had its turn, yet "doomed.Update" is still expected:
    // destruction waits until the routines have run.
    old.OnUpdateHook = [&](Probe&) { world.Destroy(doomed.GetNode()); };
    world.CreateNode("new").AddComponent<Probe>(&journal, "new");
    world.QueuePointer({PointerPhase::Down, {50.f, 50.f}});
    journal.clear();

    runner.Step();

    EXPECT_EQ(journal, (Journal{"button.down", "new.Start", "old.Update", "doomed.Update", "new.Update",
                                "routine", "doomed.OnDisable", "doomed.OnDestroy"}));
}

// The update pass stops calling components without per-frame work after their first frame; the others
// go on in the order they were made, whether they start late (in that order too, whatever the order they
// were enabled in), are disabled for a while or outlive destroyed neighbours.
TEST(FrameLoopTest, ComponentsWithoutUpdateDropOutAndTheOthersKeepTheirOrder) {
    Journal journal;
    World world;
    HeadlessRunner runner(world);
    world.CreateNode("plain1").AddComponent<Component>();
    Probe& first = world.CreateNode("first").AddComponent<Probe>(&journal, "first");
    Component& plain2 = world.CreateNode("plain2").AddComponent<Component>();
    Node& lateNode = world.CreateNode("late");
    lateNode.SetActive(false);
    lateNode.AddComponent<Probe>(&journal, "late");
    Node& laterNode = world.CreateNode("later");
    laterNode.SetActive(false);
    laterNode.AddComponent<Probe>(&journal, "later");
    Probe& doomed = world.CreateNode("doomed").AddComponent<Probe>(&journal, "doomed");
    Probe& paused = world.CreateNode("paused").AddComponent<Probe>(&journal, "paused");
    // Lets the plain components have their first frame, after which the update pass no longer
    // calls them.
    runner.Steps(3);
    world.Destroy(plain2);
    world.Destroy(doomed.GetNode());
    paused.SetEnabled(false);
    runner.Step();
    world.CreateNode("plain3").AddComponent<Component>();
    // Enabled in the opposite order to their creation, on purpose: "late" was made first and must
    // still start and update first.
    laterNode.SetActive(true);
    lateNode.SetActive(true);
    // This probe has started already, so it returns to its old place after "later" without a
    // second Start.
    paused.SetEnabled(true);
    journal.clear();

    runner.Steps(2);

    EXPECT_EQ(journal,
              (Journal{"late.Start", "later.Start", "first.Update", "late.Update", "later.Update",
                       "paused.Update", "first.Update", "late.Update", "later.Update", "paused.Update"}));
    // Three frames at first, one after the changes and two at the end: the neighbours that left or
    // paused cost it no update.
    EXPECT_EQ(first.Updates, 6);
}

TEST(FrameLoopTest, EveryStepOfAFrameSeesTheClockAlreadyAdvanced) {
    Journal journal;
    World world;
    HeadlessRunner runner(world);
    // Makes scaled and unscaled time differ, so a stamp also shows whether both clocks had
    // advanced.
    world.GetClock().SetTimeScale(0.5f);
    auto& button = world.CreateNode("button").AddComponent<BoxTarget>(&journal, "button", Vec2{0.f, 0.f},
                                                                      Vec2{10.f, 10.f}, 0);
    Probe& probe = world.CreateNode("probe").AddComponent<Probe>(&journal, "probe");
    const Clock& clock = world.GetClock();
    // Writes the frame count, the scaled time and the unscaled time as each step sees them.
    const auto stamp = [&](const char* step) {
        journal.push_back(std::string(step) + " " + std::to_string(clock.FrameCount()) + " " +
                          std::to_string(clock.Time()) + " " + std::to_string(clock.UnscaledTime()));
    };
    button.OnDownHook = [&](BoxTarget&) { stamp("input"); };
    probe.OnStartHook = [&](Probe&) { stamp("start"); };
    probe.OnUpdateHook = [&](Probe& self) {
        stamp("update");
        // Marks the probe during its own Update, so that its OnDisable hook stamps the destruction
        // step of the same frame.
        world.Destroy(self);
    };
    probe.OnDisableHook = [&](Probe&) { stamp("destroy"); };
    const auto routineStep = [&] { stamp("routine"); };
    probe.StartRoutine(CallAfterAFrame(routineStep));
    world.QueuePointer({PointerPhase::Down, {5.f, 5.f}});
    journal.clear();

    runner.Step();

    // Frame 1 with a sixtieth of a second behind it. to_string keeps six decimals, so the stamps
    // end in "0.008333 0.016667".
    const std::string now = " 1 " + std::to_string(0.5 / 60.0) + " " + std::to_string(1.0 / 60.0);
    EXPECT_EQ(journal, (Journal{"button.down", "input" + now, "probe.Start", "start" + now, "probe.Update",
                                "update" + now, "routine" + now, "probe.OnDisable", "destroy" + now,
                                "probe.OnDestroy"}));
}

TEST(HeadlessRunnerTest, StepsAreFixedAtOneSixtiethOfASecond) {
    World world;
    HeadlessRunner runner(world);

    runner.Steps(60);

    EXPECT_EQ(world.GetClock().FrameCount(), 60);
    EXPECT_DOUBLE_EQ(world.GetClock().UnscaledDeltaTime(), 1.0 / 60.0);
    // A sixtieth has no exact binary value, so the total is compared with a tolerance.
    EXPECT_NEAR(world.GetClock().UnscaledTime(), 1.0, 1e-9);
}

TEST(HeadlessRunnerTest, RunForRunsTheNearestWholeNumberOfFrames) {
    struct Case {
        double seconds;
        int64_t frames;
    };
    // Durations round to the nearest frame: 2.4 frames' worth of time runs 2, and 2.6 runs 3.
    const Case cases[] = {{0.5, 30}, {1.0, 60}, {0.0, 0}, {2.4 / 60.0, 2}, {2.6 / 60.0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        World world;
        HeadlessRunner runner(world);

        runner.RunFor(c.seconds);

        EXPECT_EQ(world.GetClock().FrameCount(), c.frames);
    }
}

TEST(HeadlessRunnerTest, RunUntilStopsAsSoonAsThePredicateHoldsOrTheLimitRunsOut) {
    struct Case {
        const char* name;
        int64_t holdsFromFrame; // -1: never
        double limitSeconds;
        bool expectedResult;
        int64_t expectedFrames;
    };
    // The predicate is asked before the first frame, so the first case runs none, and again after
    // the last one, so holding at frame 60 still counts. Without success, 0.5 seconds end after 30
    // frames.
    const Case cases[] = {
        {"holds already", 0, 1.0, true, 0},
        {"holds after ten frames", 10, 1.0, true, 10},
        {"holds exactly at the limit", 60, 1.0, true, 60},
        {"never holds", -1, 0.5, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        HeadlessRunner runner(world);
        const auto holds = [&] {
            return c.holdsFromFrame >= 0 && world.GetClock().FrameCount() >= c.holdsFromFrame;
        };

        EXPECT_EQ(runner.RunUntil(holds, c.limitSeconds), c.expectedResult);
        EXPECT_EQ(world.GetClock().FrameCount(), c.expectedFrames);
    }
}

TEST(HeadlessRunnerTest, StepsAreOnePeriodOfTheTargetRateOrOfSixtyWithoutOne) {
    struct Case {
        const char* name;
        int targetFrameRate;
        int64_t framesInASecond;
    };
    const Case cases[] = {
        {"30", 30, 30}, {"60", 60, 60}, {"120", 120, 120}, {"no target", 0, 60}, {"negative", -1, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        FrameSettings frame;
        frame.TargetFrameRate = c.targetFrameRate;
        // The same in every case, so only the target rate varies.
        frame.VSyncCount = 0;
        HeadlessRunner runner(world, frame);

        runner.RunFor(1.0);

        EXPECT_EQ(world.GetClock().FrameCount(), c.framesInASecond);
        // Zero and negative targets fall back to sixty, so their step is 1/60 as well.
        EXPECT_DOUBLE_EQ(world.GetClock().UnscaledDeltaTime(), 1.0 / static_cast<double>(c.framesInASecond));
        EXPECT_NEAR(world.GetClock().UnscaledTime(), 1.0, 1e-9);
    }
}

} // namespace
} // namespace engine
