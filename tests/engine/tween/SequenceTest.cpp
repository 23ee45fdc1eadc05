/*
 * Checks sequences, which place tweens, pauses and callbacks on one timeline and drive them as a
 * unit. Tests build a sequence, step the runner at 60 frames a second and compare node positions
 * or a journal of "event@frame" lines. Once appended, a tween is no longer run on its own:
 * pausing, easing, looping and killing act through the sequence. The journals also fix the order
 * of events within a frame, so the order of their entries matters.
 */
#include "engine/tween/TweenTestSupport.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using tweentest::ErrorLog;
using tweentest::Journal;
using tweentest::NEAR;

class SequenceTest : public tweentest::TweenFixture {
protected:
    // A linear float tween on the fixture's node that notes when it starts and completes.
    Tween Noted(const char* name, float& value, float duration, Journal& journal) {
        // The callbacks run long after this call, so they hold their own copy of the name. `value`
        // and `journal` are held by reference and must outlive the tween.
        const std::string label = name;
        return Tweens::To(_node, value, 1.f, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, label, &journal] { journal.push_back(At(label + " start")); })
            .OnComplete([this, label, &journal] { journal.push_back(At(label + " complete")); });
    }

    // x to 1 in the first half second, then y to 1 in the second.
    Sequence RightThenUp() {
        Sequence sequence(Manager());
        // Targets are absolute, so the second move repeats x = 1 to go straight up from where the
        // first ends.
        sequence.Append(Tweens::Move(_node, {1.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear))
            .Append(Tweens::Move(_node, {1.f, 1.f, 0.f}, 0.5f).SetEase(Ease::Linear));
        return sequence;
    }

    // Compares x and y only; the moves in these tests stay in that plane.
    void ExpectAt(float x, float y) const {
        EXPECT_NEAR(_node.LocalPosition.x, x, NEAR);
        EXPECT_NEAR(_node.LocalPosition.y, y, NEAR);
    }
};

TEST_F(SequenceTest, TimelinePlacesEveryKindOfItemToTheFrame) {
    Journal journal;
    float a = 0.f;
    float b = 0.f;
    float c = 0.f;
    float d = 0.f;
    Sequence sequence(Manager());
    // Append starts at the current end and Join starts together with the item appended before it.
    // Insert takes an absolute time and leaves the append position alone, so c still starts at
    // 0.75 whatever is inserted around it.
    sequence
        .Append(Noted("a", a, 0.5f, journal))                     // 0 .. 0.5
        .Join(Noted("b", b, 0.25f, journal))                      // 0 .. 0.25
        .AppendInterval(0.25f)                                    // to 0.75
        .AppendCallback([&] { journal.push_back(At("call 1")); }) // 0.75
        .Append(Noted("c", c, 0.5f, journal))                     // 0.75 .. 1.25
        .Insert(0.1f, Noted("d", d, 0.2f, journal))               // 0.1 .. 0.3
        .InsertCallback(1.f, [&] { journal.push_back(At("call 2")); })
        .OnComplete([&] { journal.push_back(At("sequence complete")); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);
    // At 0.25 s a is halfway, b has just ended, d is (0.25 - 0.1) / 0.2 = 0.75 through, and c has
    // not been reached.
    _runner.Steps(15);
    EXPECT_NEAR(a, 0.5f, NEAR);
    EXPECT_EQ(b, 1.f);
    EXPECT_NEAR(d, 0.75f, NEAR);
    EXPECT_EQ(c, 0.f);
    _runner.RunFor(2.0);
    // Frames are times multiplied by 60: d starts at 0.1 s, frame 6. At frame 45 the callback
    // comes before c's start because it was added first.
    EXPECT_EQ(journal, (Journal{"a start@1", "b start@1", "d start@6", "b complete@15", "d complete@18",
                                "a complete@30", "call 1@45", "c start@45", "call 2@60", "c complete@75",
                                "sequence complete@75"}));
    EXPECT_EQ(c, 1.f);
}

TEST_F(SequenceTest, MembersAreDrivenByTheSequenceAndStartWhenReached) {
    Sequence sequence = RightThenUp();
    // The sequence counts as one and its two members not at all, since the manager no longer
    // drives them directly.
    EXPECT_EQ(Manager().ActiveCount(), 1u);
    _runner.Steps(45);
    // The second move read its start where the first ended.
    ExpectAt(1.f, 0.5f);
    sequence.Pause();
    _runner.Steps(30);
    ExpectAt(1.f, 0.5f);
    sequence.Play();
    _runner.Steps(15);
    EXPECT_TRUE(sequence.IsComplete());
    ExpectAt(1.f, 1.f);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(SequenceTest, SequenceDelayAndMemberDelayShiftTheTimeline) {
    Journal journal;
    float a = 0.f;
    Sequence sequence(Manager());
    sequence.Append(Noted("a", a, 0.25f, journal).SetDelay(0.25f)).SetDelay(0.5f);
    // A member's delay is part of the timeline, 0.25 + 0.25, but the sequence's own is not. It
    // only shifts the whole: a starts at 0.5 + 0.25 s, frame 45.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    _runner.RunFor(2.0);
    EXPECT_EQ(journal, (Journal{"a start@45", "a complete@60"}));
}

TEST_F(SequenceTest, LoopsRestartOrYoyoTheWholeTimeline) {
    struct Case {
        const char* name;
        LoopType type;
        Vec3 atFrame60;
        Vec3 atFrame75;
        Vec3 final;
        int endCallbacks;
    };
    // One pass takes 60 frames. On that boundary Restart already shows the start of the second
    // pass, while Yoyo stands at the far end and turns. The callback at the end is passed twice by
    // Restart but met once by Yoyo, which begins its second pass there.
    const Case cases[] = {
        {"restart", LoopType::Restart, {0.f, 0.f, 0.f}, {0.5f, 0.f, 0.f}, {1.f, 1.f, 0.f}, 2},
        {"yoyo", LoopType::Yoyo, {1.f, 1.f, 0.f}, {1.f, 0.5f, 0.f}, {0.f, 0.f, 0.f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row leaves the node at its final position, and moves read their start from
        // the node.
        _node.LocalPosition = {};
        int endCallbacks = 0;
        int completions = 0;
        Sequence sequence = RightThenUp();
        sequence.AppendCallback([&] { ++endCallbacks; }).SetLoops(2, c.type).OnComplete([&] {
            ++completions;
        });
        _runner.Steps(60);
        ExpectAt(c.atFrame60.x, c.atFrame60.y);
        _runner.Steps(15);
        ExpectAt(c.atFrame75.x, c.atFrame75.y);
        // Reaches frame 119, one short of both passes, so the next step alone must bring the
        // completion.
        _runner.Steps(44);
        EXPECT_EQ(completions, 0);
        _runner.Step();
        EXPECT_EQ(completions, 1);
        ExpectAt(c.final.x, c.final.y);
        EXPECT_EQ(endCallbacks, c.endCallbacks);
    }
}

TEST_F(SequenceTest, EaseShapesTheWholeTimeline) {
    float value = 0.f;
    Sequence sequence(Manager());
    sequence.Append(Tweens::To(_node, value, 1.f, 1.f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    _runner.Steps(30);
    // The member is linear, so only the sequence's ease shows: half of the time squared is 0.25.
    EXPECT_NEAR(value, 0.25f, NEAR);
}

TEST_F(SequenceTest, KillingASequenceKillsItsMembers) {
    struct Case {
        bool complete;
        Journal expected;
        Vec3 position;
    };
    // The kill comes at frame 15, with the first move halfway and the second not begun. A plain
    // kill freezes the node there and reports kills only. A completing kill first plays out the
    // rest in timeline order, starting the second move too, and reports the kills after that,
    // members before the sequence.
    const Case cases[] = {
        {false, {"first kill", "second kill", "sequence kill"}, {0.5f, 0.f, 0.f}},
        {true,
         {"first complete", "second start", "second complete", "sequence complete", "first kill",
          "second kill", "sequence kill"},
         {1.f, 1.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete ? "complete" : "plain");
        _node.LocalPosition = {};
        Journal journal;
        // Builds a callback that logs fixed text. `what` is kept as a pointer, which suits the
        // string literals passed here.
        const auto note = [&journal](const char* what) {
            return [&journal, what] { journal.push_back(what); };
        };
        Tween first = Tweens::Move(_node, {1.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear);
        Tween second = Tweens::Move(_node, {1.f, 1.f, 0.f}, 0.5f).SetEase(Ease::Linear);
        first.OnComplete(note("first complete")).OnKill(note("first kill"));
        second.OnStart(note("second start")).OnComplete(note("second complete")).OnKill(note("second kill"));
        Sequence sequence(Manager());
        sequence.Append(first)
            .Append(second)
            .OnComplete(note("sequence complete"))
            .OnKill(note("sequence kill"));
        _runner.Steps(15);
        sequence.Kill(c.complete);
        EXPECT_EQ(journal, c.expected);
        EXPECT_FALSE(first.IsActive());
        EXPECT_FALSE(second.IsActive());
        // Long enough for both moves to have finished, had either survived the kill.
        _runner.Steps(60);
        ExpectAt(c.position.x, c.position.y);
    }
}

TEST_F(SequenceTest, NestedSequenceRunsOnItsParentsTimeline) {
    Journal journal;
    float a = 0.f;
    float b = 0.f;
    Sequence inner(Manager());
    inner.Append(Noted("a", a, 0.25f, journal)).Append(Noted("b", b, 0.25f, journal));
    Sequence outer(Manager());
    outer.AppendInterval(0.25f).Append(inner).OnComplete([&] { journal.push_back(At("outer complete")); });
    // Appending hands inner over to outer, so only the outermost sequence is counted.
    EXPECT_EQ(Manager().ActiveCount(), 1u);
    _runner.RunFor(1.0);
    // Completions run after the pass, so b's start in frame 30 comes before a's completion.
    EXPECT_EQ(journal,
              (Journal{"a start@15", "b start@30", "a complete@30", "b complete@45", "outer complete@45"}));
}

TEST_F(SequenceTest, MemberOnADestroyedNodeDiesAndTheRestGoesOn) {
    Node& doomed = _world.CreateNode("Doomed");
    bool doomedKilled = false;
    Sequence sequence(Manager());
    sequence.Append(Tweens::Move(doomed, {5.f, 0.f, 0.f}, 0.5f).OnKill([&] { doomedKilled = true; }))
        .Join(Tweens::Move(_node, {2.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear));
    _runner.Steps(5);
    _world.Destroy(doomed);
    // Brings the total to 30 frames: the surviving move is halfway through its second, undisturbed
    // by the loss of its partner.
    _runner.Steps(25);
    EXPECT_TRUE(doomedKilled);
    EXPECT_TRUE(sequence.IsActive());
    ExpectAt(1.f, 0.f);
    _runner.Steps(30);
    EXPECT_TRUE(sequence.IsComplete());
    ExpectAt(2.f, 0.f);
}

TEST_F(SequenceTest, KillTweensOfReachesIntoSequences) {
    Node& other = _world.CreateNode("Other");
    Tween mine = Tweens::Move(_node, {1.f, 0.f, 0.f}, 0.5f);
    Sequence sequence(Manager());
    sequence.Append(mine).Join(Tweens::Move(other, {1.f, 0.f, 0.f}, 0.5f));
    _runner.Steps(3);
    // Counts the one member on this node; neither the sequence nor the tween on the other node is
    // included.
    EXPECT_EQ(Manager().KillTweensOf(_node), 1u);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_TRUE(sequence.IsActive());
    const Vec3 held = _node.LocalPosition;
    // Runs to frame 33, past the 30 the moves need, so the other member has arrived while this
    // node stays where the kill left it.
    _runner.Steps(30);
    EXPECT_EQ(_node.LocalPosition, held);
    EXPECT_EQ(other.LocalPosition.x, 1.f);
}

TEST_F(SequenceTest, BadChangesAreRefusedWithAnError) {
    // Set up before the bad calls so that it collects their messages.
    const ErrorLog errors;
    Tween ran = Tweens::Move(_node, {1.f, 0.f, 0.f}, 1.f);
    Sequence started(Manager());
    started.AppendInterval(1.f);
    // One frame makes `ran` and `started` count as already run; the tweens and sequences created
    // after it are still fresh.
    _runner.Step();
    Tween fresh = Tweens::Scale(_node, 2.f, 1.f);
    Sequence other(Manager());
    other.Append(fresh);
    Sequence building(Manager());
    building
        .Append(ran)                                 // has run already
        .Append(fresh)                               // belongs to another sequence
        .Append(building)                            // itself
        .Append(Tween())                             // empty handle
        .AppendInterval(-1.f)                        // negative
        .AppendCallback(nullptr);                    // empty callback
    started.Append(Tweens::Rotate(_node, 1.f, 1.f)); // has run already
    // This one is accepted. It puts building inside other, so the next line would close a circle.
    other.Append(building);
    building.Append(other); // would contain itself
    // Six refusals from the chain on building, one from started and one from the circle.
    EXPECT_EQ(errors.Lines().size(), 8u);
    for (const std::string& line : errors.Lines()) {
        EXPECT_NE(line.find("Sequence"), std::string::npos) << line;
    }
    // Refused items must leave no trace on the timeline, not even in its length.
    EXPECT_EQ(building.Duration(), 0.f);
    // The refused tween still runs on its own.
    _runner.Steps(59);
    // One frame before the refusal and 59 after it make up the full second, so the refusal cost
    // the tween no time.
    EXPECT_TRUE(ran.IsComplete());
}

} // namespace
} // namespace engine
