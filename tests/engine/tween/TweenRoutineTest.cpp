/*
 * Checks how a routine waits on a tween or a sequence, in frames at 60 fps. The helper routines
 * await and then write the frame they resumed in through a pointer, and the tests compare it with
 * the frame the tween ended in. A wait that suspends ends one frame after the tween; a wait on an
 * ended or empty handle passes straight through.
 */
#include "engine/core/Routine.h"
#include "engine/tween/TweenTestSupport.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine {
namespace {

constexpr int64_t NOT_YET = -1;

class Host final : public Component {};

// The handle is copied into the coroutine frame, but the two pointers must stay valid until the
// routine resumes or is stopped.
Routine AwaitTween(Tween tween, const Clock* clock, int64_t* resumedAt) {
    co_await tween;
    *resumedAt = clock->FrameCount();
}

Routine AwaitSequence(Sequence sequence, const Clock* clock, int64_t* resumedAt) {
    co_await sequence;
    *resumedAt = clock->FrameCount();
}

// Two moves one after the other, each made inside the routine.
Routine MoveTwice(Node* node, const Clock* clock, int64_t* first, int64_t* second) {
    co_await Tweens::Move(*node, {1.f, 0.f, 0.f}, 0.25f);
    *first = clock->FrameCount();
    co_await Tweens::Move(*node, {1.f, 1.f, 0.f}, 0.25f);
    *second = clock->FrameCount();
}

class TweenRoutineTest : public tweentest::TweenFixture {
protected:
    Host& _host = _node.AddComponent<Host>();
    const Clock* _clock = &_world.GetClock();
};

// Routines resume before tweens advance, so a wait on a tween ends in the frame after the tween did.
TEST_F(TweenRoutineTest, AwaitResumesInTheFrameAfterTheTweenEnds) {
    int64_t completedAt = NOT_YET;
    int64_t resumedAt = NOT_YET;
    Tween tween = Tweens::Move(_node, {1.f, 0.f, 0.f}, 0.5f).OnComplete([&] { completedAt = Frame(); });
    _host.StartRoutine(AwaitTween(tween, _clock, &resumedAt));
    // 0.5 s is 30 frames, so the tween ends in frame 30 and the routine goes on in 31.
    _runner.Steps(30);
    EXPECT_EQ(completedAt, 30);
    EXPECT_EQ(resumedAt, NOT_YET);
    _runner.Step();
    EXPECT_EQ(resumedAt, 31);
}

TEST_F(TweenRoutineTest, AwaitResumesAfterAKill) {
    int64_t resumedAt = NOT_YET;
    Tween tween = Tweens::Move(_node, {1.f, 0.f, 0.f}, 5.f).SetLoops(-1);
    _host.StartRoutine(AwaitTween(tween, _clock, &resumedAt));
    _runner.Steps(10);
    tween.Kill();
    EXPECT_EQ(resumedAt, NOT_YET);
    _runner.Step();
    EXPECT_EQ(resumedAt, 11);
}

TEST_F(TweenRoutineTest, AwaitOfAnEndedTweenOrAnEmptyHandleDoesNotSuspend) {
    Tween tween = Tweens::Move(_node, {1.f, 0.f, 0.f}, 0.1f);
    _runner.Steps(10);
    ASSERT_TRUE(tween.IsComplete());
    int64_t resumedAt = NOT_YET;
    _host.StartRoutine(AwaitTween(tween, _clock, &resumedAt));
    // No step has run since the start: StartRoutine runs the body at once up to its first
    // suspension, and here there is none.
    EXPECT_EQ(resumedAt, 10);
    int64_t emptyResumedAt = NOT_YET;
    _host.StartRoutine(AwaitTween(Tween(), _clock, &emptyResumedAt));
    EXPECT_EQ(emptyResumedAt, 10);
}

TEST_F(TweenRoutineTest, AwaitOfASequenceWaitsForTheWholeTimeline) {
    int64_t resumedAt = NOT_YET;
    Sequence sequence(Manager());
    // One loop is 0.25 s of move and 0.25 s of interval, so two loops take 1 s and end in frame
    // 60.
    sequence.Append(Tweens::Move(_node, {1.f, 0.f, 0.f}, 0.25f)).AppendInterval(0.25f).SetLoops(2);
    _host.StartRoutine(AwaitSequence(sequence, _clock, &resumedAt));
    _runner.Steps(60);
    EXPECT_EQ(resumedAt, NOT_YET);
    _runner.Step();
    EXPECT_EQ(resumedAt, 61);
}

TEST_F(TweenRoutineTest, TweensMadeAndAwaitedInsideARoutineRunBackToBack) {
    int64_t first = NOT_YET;
    int64_t second = NOT_YET;
    _host.StartRoutine(MoveTwice(&_node, _clock, &first, &second));
    _runner.Steps(40);
    // The first ends in frame 15; the second is made in frame 16 and moves in that frame already.
    EXPECT_EQ(first, 16);
    // Moving in frames 16 to 30 makes the 15 frames of 0.25 s, so the second wait ends in 31.
    EXPECT_EQ(second, 31);
    EXPECT_EQ(_node.LocalPosition, Vec3(1.f, 1.f, 0.f));
}

TEST_F(TweenRoutineTest, StoppingTheRoutineLeavesTheTweenRunning) {
    int64_t resumedAt = NOT_YET;
    Tween tween = Tweens::Move(_node, {1.f, 0.f, 0.f}, 0.5f);
    const RoutineId id = _host.StartRoutine(AwaitTween(tween, _clock, &resumedAt));
    _runner.Steps(5);
    _host.StopRoutine(id);
    // 5 + 30 frames go past the tween's 30, so a routine still waiting would have written its
    // frame.
    _runner.Steps(30);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(resumedAt, NOT_YET);
}

} // namespace
} // namespace engine
