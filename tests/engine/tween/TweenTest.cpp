/*
 * Pins down the timing, values, callbacks and lifetime of single tweens. The tests build a tween
 * through Tweens, step the world a known number of frames at 60 fps, and then read the target, the
 * handle or the manager. Callbacks write to a journal with their frame number, so both their order
 * and their frame are checked. Later tests end tweens from outside: by a kill, by destroying the
 * node or component they are linked to, or by destroying the world while a handle remains.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenTestSupport.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

using tweentest::Journal;
using tweentest::NEAR;

class TweenTest : public tweentest::TweenFixture {};

TEST_F(TweenTest, MoveIsHalfwayAtHalfTimeAndCompletesInTheFrameItsTimeIsUp) {
    struct Case {
        float duration;
        int64_t frames;
    };
    const Case cases[] = {{0.5f, 30}, {1.f, 60}, {0.25f, 15}, {1.f / 60.f, 1}, {0.1f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("duration " + std::to_string(c.duration));
        // A fresh world starts its frame count at 0, so completedAt can be compared with the
        // case's frames directly.
        World world;
        HeadlessRunner runner(world);
        Node& node = world.CreateNode("n");
        int64_t completedAt = -1;
        Tween tween = Tweens::Move(node, {10.f, -4.f, 0.f}, c.duration).SetEase(Ease::Linear).OnComplete([&] {
            completedAt = world.GetClock().FrameCount();
        });
        runner.Steps(c.frames / 2);
        // An odd count has no frame at half time: after 7 of 15 frames the node is not yet
        // halfway. Those cases check the end only.
        if (c.frames % 2 == 0) {
            EXPECT_NEAR(node.LocalPosition.x, 5.f, NEAR);
            EXPECT_NEAR(node.LocalPosition.y, -2.f, NEAR);
        }
        // Stops one frame short of the end. For 30 frames this is 15 + 14, for 15 it is 7 + 7, and
        // for a single frame both calls step 0 times.
        runner.Steps(c.frames - 1 - c.frames / 2);
        EXPECT_FALSE(tween.IsComplete());
        EXPECT_TRUE(tween.IsActive());
        runner.Step();
        EXPECT_TRUE(tween.IsComplete());
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(completedAt, c.frames);
        EXPECT_EQ(node.LocalPosition, Vec3(10.f, -4.f, 0.f));
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::Move(_node, {4.f, 0.f, 0.f}, 1.f);
    _runner.Steps(30);
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, and 0.75 * 4 = 3; a linear ease would
    // give 2.
    EXPECT_NEAR(_node.LocalPosition.x, 3.f, NEAR);
}

TEST_F(TweenTest, DelayWaitsBeforeReadingTheStartAndRunning) {
    Journal journal;
    Tween tween = Tweens::Move(_node, {10.f, 0.f, 0.f}, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetDelay(0.25f)
                      .OnStart([&] { journal.push_back(At("start")); })
                      .OnComplete([&] { journal.push_back(At("complete")); });
    _runner.Steps(10);
    _node.LocalPosition.x = 4.f; // moved during the delay: the tween starts from here
    // 14 frames are still inside the delay of 0.25 s, which is 15 frames. Elapsed leaves the delay
    // out, so it stays 0.
    _runner.Steps(4);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(tween.Elapsed(), 0.f);
    _runner.Step();
    EXPECT_EQ(journal, Journal{"start@15"});
    // Frame 15 uses up the delay exactly: the tween starts, but no time is left over to move it.
    EXPECT_NEAR(_node.LocalPosition.x, 4.f, NEAR);
    _runner.Steps(15);
    // 15 frames of 30 take it halfway from 4 to 10. A start read when the tween was made would
    // give 5 here.
    EXPECT_NEAR(_node.LocalPosition.x, 7.f, NEAR);
    EXPECT_NEAR(tween.Elapsed(), 0.25f, NEAR);
    _runner.Steps(15);
    // 15 frames of delay and 30 of movement end in frame 45.
    EXPECT_EQ(journal, (Journal{"start@15", "complete@45"}));
    EXPECT_EQ(_node.LocalPosition.x, 10.f);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndEndOnTheLastLoop) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        int64_t completeFrame;
        float atFrame40;
        float final;
    };
    // 0 -> 9 in 0.5 s; frame 40 is a third into the second loop.
    const Case cases[] = {
        {"once", 1, LoopType::Restart, 30, 9.f, 9.f},
        {"restart twice", 2, LoopType::Restart, 60, 3.f, 9.f},
        {"yoyo twice", 2, LoopType::Yoyo, 60, 6.f, 0.f},
        {"yoyo three times", 3, LoopType::Yoyo, 90, 6.f, 9.f},
        {"zero means once", 0, LoopType::Yoyo, 30, 9.f, 9.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        HeadlessRunner runner(world);
        Node& node = world.CreateNode("n");
        int64_t completedAt = -1;
        int completions = 0;
        Tween tween = Tweens::Move(node, {9.f, 0.f, 0.f}, 0.5f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] {
                              completedAt = world.GetClock().FrameCount();
                              ++completions;
                          });
        runner.Steps(40);
        EXPECT_NEAR(node.LocalPosition.x, c.atFrame40, NEAR);
        // 180 more frames go well past the longest case, which ends in frame 90, so a second
        // completion would be counted.
        runner.RunFor(3.0);
        EXPECT_EQ(completedAt, c.completeFrame);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(node.LocalPosition.x, c.final);
    }
}

TEST_F(TweenTest, RestartLoopShowsTheStartAtTheLoopBoundary) {
    Tweens::Move(_node, {9.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear).SetLoops(3);
    // Frames 30 and 60 fall exactly on inner boundaries. That moment belongs to the loop that
    // begins, so x is 0 there and not 9; only the last loop rests on its end value.
    _runner.Steps(30);
    EXPECT_NEAR(_node.LocalPosition.x, 0.f, NEAR);
    _runner.Steps(30);
    EXPECT_NEAR(_node.LocalPosition.x, 0.f, NEAR);
}

TEST_F(TweenTest, EndlessLoopRunsUntilKilled) {
    bool completed = false;
    bool killed = false;
    Tween tween = Tweens::Move(_node, {9.f, 0.f, 0.f}, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { completed = true; })
                      .OnKill([&] { killed = true; });
    // 100.25 s is 200 and a half loops, which leaves x in the middle at 4.5.
    _runner.RunFor(100.25);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_TRUE(Manager().IsBusy());
    // The tolerance is wider than NEAR because the time is the sum of some 6000 steps.
    EXPECT_NEAR(_node.LocalPosition.x, 4.5f, 1e-3f);
    tween.Kill();
    // The kill callback has run by the time Kill returns, with no step in between.
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    const float stopped = _node.LocalPosition.x;
    _runner.Steps(10);
    EXPECT_EQ(_node.LocalPosition.x, stopped);
    EXPECT_FALSE(Manager().IsBusy());
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksRunStartThenUpdatesThenCompleteThenKill) {
    Journal journal;
    int updates = 0;
    Tweens::Move(_node, {1.f, 0.f, 0.f}, 0.5f)
        .OnStart([&] { journal.push_back(At("start")); })
        .OnUpdate([&] {
            // Only the last update is noted, to keep the journal short; the counter covers the
            // rest.
            if (++updates == 30) {
                journal.push_back(At("update 30"));
            }
        })
        .OnComplete([&] { journal.push_back(At("complete")); })
        .OnKill([&] { journal.push_back(At("kill")); });
    // Ten frames beyond the end show that nothing fires again. The frame that completes the tween
    // still counts as an update, hence 30 of them.
    _runner.Steps(40);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(journal, (Journal{"start@1", "update 30@30", "complete@30", "kill@30"}));
}

TEST_F(TweenTest, CompletionsRunAfterEveryTweenHasUpdated) {
    Journal journal;
    float yWhenAEnded = -1.f;
    Node& other = _world.CreateNode("Other");
    // Declared before the tween whose completion assigns it, because that callback captures it by
    // reference, as it does b.
    Tween later;
    Tween b = Tweens::Move(other, {0.f, 6.f, 0.f}, 1.f).SetEase(Ease::Linear);
    Tween a = Tweens::Move(_node, {1.f, 0.f, 0.f}, 0.5f).OnComplete([&] {
        journal.push_back(At("a complete"));
        yWhenAEnded = other.LocalPosition.y;
        b.Kill();
        later = Tweens::Move(_node, {2.f, 0.f, 0.f}, 0.5f);
    });
    // Made after a: updates after it in the pass.
    Node& third = _world.CreateNode("Third");
    Tween c = Tweens::Move(third, {5.f, 0.f, 0.f}, 1.f).OnUpdate([&] {
        if (Frame() == 30) {
            journal.push_back(At("c update"));
        }
    });
    // Callbacks can still be added after the tween is made, here before its first frame.
    b.OnKill([&] { journal.push_back(At("b kill")); });
    _runner.Steps(30);
    // c was made after a and yet its update comes first, so a's completion waited for the whole
    // pass. The kill of b is noted within that completion, in the same frame.
    EXPECT_EQ(journal, (Journal{"c update@30", "a complete@30", "b kill@30"}));
    // b moved in frame 30 before a's completion killed it.
    EXPECT_NEAR(yWhenAEnded, 3.f, NEAR);
    // A tween made in a completion waits for the next pass.
    ASSERT_TRUE(later.IsActive());
    EXPECT_EQ(later.Elapsed(), 0.f);
    _runner.Step();
    EXPECT_NEAR(later.Elapsed(), 1.f / 60.f, NEAR);
    // One more frame has passed and b has not moved on from 3.
    EXPECT_NEAR(other.LocalPosition.y, 3.f, NEAR);
}

TEST_F(TweenTest, KillRunsOnKillOnlyAndKillWithCompleteJumpsToTheEndFirst) {
    struct Case {
        bool complete;
        Journal expected;
        float x;
    };
    // A quarter of the first loop puts x at 0.5. Completing skips the remaining loops and goes to
    // where the third yoyo loop would end, which is 2 and not 0.
    const Case cases[] = {{false, {"kill x=0.5"}, 0.5f}, {true, {"complete x=2.0", "kill x=2.0"}, 2.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete ? "complete" : "plain");
        Node& node = _world.CreateNode("n");
        Journal journal;
        const auto note = [&](const char* what) {
            // to_string prints six decimals, so 0.500000 is cut to 0.5. The text is cut, not
            // rounded, and three characters fit only values with one digit before the point.
            journal.push_back(std::string(what) + " x=" + std::to_string(node.LocalPosition.x).substr(0, 3));
        };
        Tween tween = Tweens::Move(node, {2.f, 0.f, 0.f}, 1.f)
                          .SetEase(Ease::Linear)
                          .SetLoops(3, LoopType::Yoyo)
                          .OnComplete([&] { note("complete"); })
                          .OnKill([&] { note("kill"); });
        _runner.Steps(15);
        tween.Kill(c.complete);
        tween.Kill(true); // a second kill does nothing
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(tween.IsComplete(), c.complete);
        EXPECT_EQ(node.LocalPosition.x, c.x);
        _runner.Steps(5);
        EXPECT_EQ(node.LocalPosition.x, c.x);
    }
    // An empty handle accepts the same calls, chained ones too, and does nothing.
    Tween empty;
    empty.Kill(true);
    empty.SetEase(Ease::InBack).Pause();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, PauseHoldsTimeAndPlayGoesOn) {
    Tween tween = Tweens::Move(_node, {6.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear);
    _runner.Steps(10);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    // A paused tween still counts as active but does not make the manager busy, so the two queries
    // differ here.
    EXPECT_FALSE(Manager().IsBusy());
    EXPECT_EQ(Manager().ActiveCount(), 1u);
    _runner.Steps(50);
    // 10 of 30 frames ran before the pause: 6 * 10 / 30 = 2.
    EXPECT_NEAR(_node.LocalPosition.x, 2.f, NEAR);
    tween.Play();
    _runner.Steps(19);
    EXPECT_FALSE(tween.IsComplete());
    _runner.Step();
    EXPECT_TRUE(tween.IsComplete());
    // 10 frames played, 50 paused and 20 played again: the pause moves the end from frame 30 to
    // frame 80.
    EXPECT_EQ(Frame(), 80);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    Node& other = _world.CreateNode("Other");
    _world.GetClock().SetTimeScale(0.f);
    Tween scaled = Tweens::Move(_node, {1.f, 0.f, 0.f}, 0.5f);
    // SetUpdate(true) puts this tween on unscaled time, so it runs while the clock's scale is 0.
    Tween unscaled = Tweens::Move(other, {1.f, 0.f, 0.f}, 0.5f).SetUpdate(true);
    _runner.Steps(30);
    EXPECT_TRUE(unscaled.IsComplete());
    EXPECT_EQ(scaled.Elapsed(), 0.f);
    EXPECT_EQ(_node.LocalPosition.x, 0.f);
    _world.GetClock().SetTimeScale(2.f);
    // At double speed the scaled tween needs only 15 frames for its 0.5 s, and it begins from 0
    // because none of the frozen frames counted.
    _runner.Steps(15);
    EXPECT_TRUE(scaled.IsComplete());
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndPlaysBack) {
    _node.LocalPosition = {10.f, 0.f, 0.f};
    Tweens::Move(_node, {0.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear).From();
    EXPECT_EQ(_node.LocalPosition.x, 0.f); // at once, before any frame
    _runner.Steps(15);
    EXPECT_NEAR(_node.LocalPosition.x, 5.f, NEAR);
    _runner.Steps(15);
    EXPECT_EQ(_node.LocalPosition.x, 10.f);

    Node& other = _world.CreateNode("Other");
    other.LocalPosition = {2.f, 1.f, 0.f};
    // From applies its value at once, so SetRelative comes before it: the offset gives 2 + 3 = 5
    // and the tween plays back to 2.
    Tweens::Move(other, {3.f, 0.f, 0.f}, 0.5f).SetRelative().From();
    EXPECT_EQ(other.LocalPosition, Vec3(5.f, 1.f, 0.f));
    _runner.Steps(30);
    EXPECT_EQ(other.LocalPosition, Vec3(2.f, 1.f, 0.f));
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    _node.LocalPosition = {2.f, 1.f, 0.f};
    Tweens::Move(_node, {3.f, -1.f, 0.f}, 0.5f).SetRelative().SetLoops(2);
    _runner.Steps(60);
    // Every loop reuses the start it read once, so restarts do not add up.
    EXPECT_EQ(_node.LocalPosition, Vec3(5.f, 0.f, 0.f));
}

TEST_F(TweenTest, ValueTweensOfEveryType) {
    int count = 0;
    Vec2 offset;
    Color colour = Color::White();
    float level = 1.f;
    Tweens::To(_node, count, 10, 1.f).SetEase(Ease::Linear);
    Tweens::To(_node, offset, Vec2(4.f, -8.f), 1.f).SetEase(Ease::Linear);
    Tweens::To(_node, colour, Color(0.f, 0.f, 0.f, 0.f), 1.f).SetEase(Ease::Linear);
    // This form goes through a getter and a setter and takes the manager in place of a node, so no
    // node is linked to it.
    Tweens::To<float>(
        Manager(), [&] { return level; }, [&](float v) { level = v; }, 3.f, 1.f)
        .SetEase(Ease::Linear);
    Tweens::Rotate(_node, 90.f, 1.f).SetEase(Ease::Linear);
    Tweens::Scale(_node, 3.f, 1.f).SetEase(Ease::Linear);
    // The tweens write to locals of this test, so they have to end before it returns; the 60
    // frames stepped here cover their 1 s.
    _runner.Steps(30);
    EXPECT_EQ(count, 5);
    EXPECT_NEAR(offset.x, 2.f, NEAR);
    EXPECT_NEAR(offset.y, -4.f, NEAR);
    EXPECT_NEAR(colour.r, 0.5f, NEAR);
    EXPECT_NEAR(colour.a, 0.5f, NEAR);
    EXPECT_NEAR(level, 2.f, NEAR);
    EXPECT_NEAR(_node.LocalRotation, 45.f, NEAR);
    EXPECT_NEAR(_node.LocalScale.y, 2.f, NEAR);
    _runner.Steps(30);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(colour, Color(0.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(level, 3.f);
    EXPECT_EQ(_node.LocalScale, Vec3(3.f, 3.f, 3.f));
}

TEST_F(TweenTest, MoveWorldReachesTheWorldPointUnderAMovedParent) {
    Node& parent = _world.CreateNode("Parent");
    parent.LocalPosition = {10.f, 0.f, 0.f};
    parent.LocalScale = {2.f, 2.f, 1.f};
    Node& child = _world.CreateNode("Child", &parent);
    Tweens::MoveWorld(child, {14.f, 6.f, 0.f}, 0.5f);
    _runner.Steps(30);
    EXPECT_NEAR(child.WorldPosition().x, 14.f, NEAR);
    EXPECT_NEAR(child.WorldPosition().y, 6.f, NEAR);
    // The parent is at 10 with scale 2, so world x 14 is local (14 - 10) / 2 = 2.
    EXPECT_NEAR(child.LocalPosition.x, 2.f, NEAR);
}

TEST_F(TweenTest, DelayedCallRunsOnceItsTimeIsUp) {
    int64_t calledAt = -1;
    Tweens::DelayedCall(Manager(), 0.2f, [&] { calledAt = Frame(); });
    _runner.Steps(30);
    // 0.2 s is 12 frames. A second call in the 18 frames after it would have overwritten the
    // number.
    EXPECT_EQ(calledAt, 12);
}

// Nodes and components are freed at the end of the frame they are destroyed in; a linked tween must
// die in the next pass without writing to freed memory (ASan checks the move) or to its target.
TEST_F(TweenTest, TweenLinkedToADestroyedNodeDiesWithoutTouchingItsTarget) {
    float outside = 0.f;
    Journal journal;
    Tween move =
        Tweens::Move(_node, {9.f, 0.f, 0.f}, 1.f).OnKill([&] { journal.push_back(At("move kill")); });
    Tween value = Tweens::To(_node, outside, 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] {
        journal.push_back("complete");
    });
    _runner.Steps(10);
    _world.Destroy(_node);
    _runner.Step(); // the node still moves in this frame, then goes
    // Taken after frame 11, the last one in which the tween may write.
    const float last = outside;
    // The node is gone, but the manager only notices in its next pass, in frame 12.
    EXPECT_TRUE(move.IsActive());
    _runner.Step();
    EXPECT_EQ(journal, Journal{"move kill@12"});
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    // Losing the target ends the tween without completing it, so the journal has no entry from its
    // OnComplete.
    EXPECT_FALSE(value.IsComplete());
    EXPECT_EQ(Manager().ActiveCount(), 0u);
    _runner.Steps(60);
    EXPECT_EQ(outside, last);
    // Handles may outlive the node. Even a completing kill must not write the end value, as there
    // is no node left to move.
    move.Kill(true);
    move.SetDelay(1.f).Play();
}

TEST_F(TweenTest, TweenLinkedToADestroyedComponentDies) {
    auto& sprite = _node.AddComponent<SpriteRenderer>();
    Tween fade = Tweens::Fade(sprite, 0.f, 1.f);
    Tween move = Tweens::Move(_node, {1.f, 0.f, 0.f}, 1.f);
    _runner.Steps(5);
    _world.Destroy(sprite);
    // The sprite is freed at the end of the first frame and the fade dies in the second. The move
    // is linked to the node, which is still there.
    _runner.Steps(2);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(move.IsActive());
}

TEST_F(TweenTest, KillTweensOfKillsOnlyThatNodesTweensAndKillAllKillsTheRest) {
    Node& other = _world.CreateNode("Other");
    int kills = 0;
    const auto countKill = [&] { ++kills; };
    Tween a = Tweens::Move(_node, {1.f, 0.f, 0.f}, 1.f).OnKill(countKill);
    Tween b = Tweens::Scale(_node, 2.f, 1.f).OnKill(countKill);
    Tween c = Tweens::Move(other, {1.f, 0.f, 0.f}, 1.f).OnKill(countKill);
    float loose = 0.f;
    Tween d = Tweens::To<float>(
                  Manager(), [&] { return loose; }, [&](float v) { loose = v; }, 1.f, 1.f)
                  .SetLink(_node)
                  .OnKill(countKill);
    _runner.Steps(3);
    EXPECT_EQ(Manager().KillTweensOf(_node), 3u);
    EXPECT_EQ(kills, 3);
    EXPECT_FALSE(a.IsActive() || b.IsActive() || d.IsActive());
    EXPECT_TRUE(c.IsActive());
    EXPECT_EQ(Manager().KillTweensOf(_node), 0u);
    // Only c is left. The argument completes it first, which is why it reaches x = 1 after just 3
    // frames.
    EXPECT_EQ(Manager().KillAll(true), 1u);
    EXPECT_TRUE(c.IsComplete());
    EXPECT_EQ(other.LocalPosition.x, 1.f);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, EndedTweensDropTheirCallbacksEvenWhileHandlesRemain) {
    auto probe = std::make_shared<int>(0);
    // The weak pointer shows when the callback is destroyed without keeping its capture alive.
    const std::weak_ptr<int> watch = probe;
    Tween tween = Tweens::Move(_node, {1.f, 0.f, 0.f}, 0.1f).OnUpdate([probe] { ++*probe; });
    // A callback holding its own handle must not keep the tween alive for ever either.
    tween.OnComplete([tween] { (void)tween; });
    // From here on the copy inside the callback is the only owner of the counter.
    probe.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(Manager().ActiveCount(), 1u);
    // 0.1 s is 6 frames. The handle in this test is still in scope afterwards, so it is the end of
    // the tween that frees the callbacks.
    _runner.Steps(6);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Manager().ActiveCount(), 0u);
    EXPECT_FALSE(Manager().IsBusy());
}

TEST_F(TweenTest, TweensLeftWhenTheWorldGoesEndQuietly) {
    bool called = false;
    // Declared outside the block so that the handle outlives the world.
    Tween survivor;
    {
        World world;
        Node& node = world.CreateNode("n");
        survivor = Tweens::Move(node, {1.f, 0.f, 0.f}, 1.f).OnKill([&] { called = true; });
        HeadlessRunner(world).Steps(3);
    }
    // The world's destruction ends the tween without running OnKill, and a later Kill on the
    // handle does not run it either.
    EXPECT_FALSE(called);
    EXPECT_FALSE(survivor.IsActive());
    survivor.Kill(true);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace engine
