// When a sleeping loop must run its next frame: the world's wake-up, from routines' waits, tweens,
// components that want frames and queued input, read after each frame as the desktop loop reads it.
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHost.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr double FRAME = HeadlessRunner::FRAME_DT;
constexpr double NEAR = 1e-9;

Routine WaitGame(double seconds, int64_t* resumedAt, const Clock* clock) {
    co_await Wait(seconds);
    *resumedAt = clock->FrameCount();
}

Routine WaitReal(double seconds) {
    co_await WaitRealtime(seconds);
}

Routine WaitFrame() {
    co_await NextFrame();
}

Routine WaitFlag(const bool* flag) {
    const auto raised = [flag] { return *flag; };
    co_await WaitUntil(raised);
}

// Runs every frame; asks for frames only while told to.
Routine PollEveryFrame(const bool* wanted, int* passes) {
    const auto hasWork = [wanted] { return *wanted; };
    for (;;) {
        ++*passes;
        co_await PolledNextFrame(hasWork);
    }
}

// Counts its Updates; wants frames while Busy is set.
class Animator : public Component {
public:
    bool Busy = false;
    int Updates = 0;

protected:
    void Update() override { ++Updates; }
    bool WantsNextFrame() const override { return Busy; }
};

class WakeUpTest : public ::testing::Test {
protected:
    double Wake() const { return _world.NextWakeUp(); }

    World _world;
    HeadlessRunner _runner{_world};
    RoutineHost _host{&_world.GetScheduler()};
};

TEST_F(WakeUpTest, AnEmptyWorldSleepsUntilInputAndQueuedInputWakesItAtOnce) {
    EXPECT_EQ(Wake(), WAKE_NEVER);
    _world.QueuePointer({PointerPhase::Down, {10.f, 10.f}});
    EXPECT_EQ(Wake(), 0.0);
    _runner.Step();
    EXPECT_EQ(Wake(), WAKE_NEVER);
}

TEST_F(WakeUpTest, AGameTimeWaitIsDueWhenItsFrameWouldResumeIt) {
    int64_t resumedAt = -1;
    _host.StartRoutine(WaitGame(2.0, &resumedAt, &_world.GetClock()));
    EXPECT_NEAR(Wake(), 2.0, 1e-6);
    _runner.Steps(60);
    EXPECT_NEAR(Wake(), 1.0, 1e-6);

    // A loop that slept for the wake-up steps over it in one frame, and the wait ends in that frame.
    _world.Frame(Wake());
    EXPECT_EQ(resumedAt, 61);
    EXPECT_NEAR(_world.GetClock().Time(), 2.0, 1e-6);
    EXPECT_EQ(Wake(), WAKE_NEVER);
}

TEST_F(WakeUpTest, GameWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    int64_t resumedAt = -1;
    _host.StartRoutine(WaitGame(1.0, &resumedAt, &_world.GetClock()));
    _world.GetClock().SetTimeScale(0.5f);
    EXPECT_NEAR(Wake(), 2.0, 1e-6);
    _host.StartRoutine(WaitReal(1.5));
    EXPECT_NEAR(Wake(), 1.5, 1e-6);

    // Stopped game time never ends the game wait; the realtime one still comes.
    _world.GetClock().SetTimeScale(0.f);
    EXPECT_NEAR(Wake(), 1.5, 1e-6);
    _world.Frame(Wake());
    EXPECT_EQ(Wake(), WAKE_NEVER);
    EXPECT_EQ(resumedAt, -1);
}

TEST_F(WakeUpTest, TheEarliestOfSeveralWaitsCounts) {
    std::vector<int64_t> resumed(3, -1);
    _host.StartRoutine(WaitGame(3.0, &resumed[0], &_world.GetClock()));
    _host.StartRoutine(WaitGame(0.5, &resumed[1], &_world.GetClock()));
    _host.StartRoutine(WaitGame(1.25, &resumed[2], &_world.GetClock()));
    const double expected[] = {0.5, 1.25, 3.0};
    for (const double at : expected) {
        EXPECT_NEAR(_world.GetClock().Time() + Wake(), at, 1e-6);
        _world.Frame(Wake());
    }
    EXPECT_EQ(resumed, (std::vector<int64_t>{3, 1, 2}));
}

TEST_F(WakeUpTest, ANextFrameWaitAndARaisedFlagAreDueAtOnceAndALoweredFlagNever) {
    _host.StartRoutine(WaitFrame());
    EXPECT_EQ(Wake(), 0.0);
    _runner.Step();
    EXPECT_EQ(Wake(), WAKE_NEVER);

    bool flag = false;
    _host.StartRoutine(WaitFlag(&flag));
    EXPECT_EQ(Wake(), WAKE_NEVER);
    flag = true;
    EXPECT_EQ(Wake(), 0.0);
    _runner.Step();
    EXPECT_EQ(Wake(), WAKE_NEVER);
}

TEST_F(WakeUpTest, APolledFrameResumesInEveryFrameButAsksForOneOnlyWhileItHasWork) {
    bool wanted = false;
    int passes = 0;
    _host.StartRoutine(PollEveryFrame(&wanted, &passes));
    EXPECT_EQ(Wake(), WAKE_NEVER);
    _runner.Steps(3);
    EXPECT_EQ(passes, 4);
    wanted = true;
    EXPECT_EQ(Wake(), 0.0);
}

TEST_F(WakeUpTest, APlayingTweenIsDueAtOnceAndAPausedOneIsNot) {
    Node& node = _world.CreateNode("Moved");
    Tween tween = Tweens::Move(node, {1.f, 0.f, 0.f}, 0.5f);
    EXPECT_EQ(Wake(), 0.0);
    tween.Pause();
    EXPECT_EQ(Wake(), WAKE_NEVER);
    tween.Play();
    _runner.RunFor(0.5);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Wake(), WAKE_NEVER);
}

TEST_F(WakeUpTest, AComponentIsDueForItsStartAndThenWhileItWantsFrames) {
    Node& node = _world.CreateNode("Animated");
    auto& animator = node.AddComponent<Animator>();
    EXPECT_EQ(Wake(), 0.0); // its Start comes in the next frame
    _runner.Step();
    EXPECT_EQ(Wake(), WAKE_NEVER);
    animator.Busy = true;
    EXPECT_EQ(Wake(), 0.0);

    // An inactive one asks for nothing, and waits for its Start until it is active again.
    node.SetActive(false);
    EXPECT_EQ(Wake(), WAKE_NEVER);
    auto& later = _world.CreateNode("Later", &node).AddComponent<Animator>();
    EXPECT_EQ(Wake(), WAKE_NEVER);
    node.SetActive(true);
    EXPECT_EQ(Wake(), 0.0);
    animator.Busy = false;
    _runner.Step();
    EXPECT_EQ(later.Updates, 1);
    EXPECT_EQ(Wake(), WAKE_NEVER);
}

} // namespace
} // namespace engine
