/*
 * Feeds pointer events to a world with overlapping box targets and checks which target hears of
 * them. Events are queued on the world and delivered when the runner steps a frame; the targets
 * write into one journal, which the tests compare and usually empty after each event. The press,
 * the moves while pressed and the release are tracked across frames, so the order of the events in
 * a test matters.
 */
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/input/BoxTarget.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace engine {
namespace {

using coretest::Journal;
using inputtest::BoxTarget;

class PointerTest : public ::testing::Test {
protected:
    BoxTarget& AddTarget(const std::string& name, Vec2 min, Vec2 max, int64_t order) {
        return _world.CreateNode(name).AddComponent<BoxTarget>(&_journal, name, min, max, order);
    }
    // Two overlapping boxes: "low" at 0..100, "high" (nearer) at 50..150.
    void AddLowAndHigh() {
        _low = &AddTarget("low", {0.f, 0.f}, {100.f, 100.f}, 1);
        _high = &AddTarget("high", {50.f, 50.f}, {150.f, 150.f}, 5);
    }
    void Send(PointerPhase phase, Vec2 at) {
        // Queuing alone delivers nothing; the step after it does, so each call takes one frame.
        _world.QueuePointer({phase, at});
        _runner.Step();
    }
    // Leaves the journal empty, so the next comparison sees only what came after this call.
    Journal Take() { return std::exchange(_journal, {}); }

    Journal _journal; // outlives the world
    World _world;
    HeadlessRunner _runner{_world};
    // Null until AddLowAndHigh has run. The world owns both targets.
    BoxTarget* _low = nullptr;
    BoxTarget* _high = nullptr;
};

TEST_F(PointerTest, DownGoesToTheTopmostActiveTargetUnderThePointer) {
    AddLowAndHigh();
    AddTarget("tieFirst", {200.f, 0.f}, {300.f, 100.f}, 2);
    AddTarget("tieLater", {200.f, 0.f}, {300.f, 100.f}, 2);
    // This target and the disabled one cover the first four points below with the highest order,
    // 100, so they would win each of those presses if they were considered at all.
    Node& off = AddTarget("inactive", {0.f, 0.f}, {400.f, 400.f}, 100).GetNode();
    off.SetActive(false);
    AddTarget("disabled", {0.f, 0.f}, {400.f, 400.f}, 100).SetEnabled(false);

    struct Case {
        Vec2 at;
        Journal expected;
    };
    const Case cases[] = {
        {{10.f, 10.f}, {"low.down", "low.up"}},
        {{75.f, 75.f}, {"high.down", "high.up"}},
        {{140.f, 140.f}, {"high.down", "high.up"}},
        {{250.f, 50.f}, {"tieLater.down", "tieLater.up"}}, // on a tie the one made later is on top
        {{500.f, 500.f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        Send(PointerPhase::Down, c.at);
        Send(PointerPhase::Up, c.at);
        EXPECT_EQ(Take(), c.expected);
    }

    // Raises low above high (10 against 5), so the point that went to high before now goes to low:
    // the order is read at the press and not fixed when the target is made.
    _low->SetPickOrder(10);
    Send(PointerPhase::Down, {75.f, 75.f});
    EXPECT_EQ(Take(), (Journal{"low.down"}));
}

TEST_F(PointerTest, EnterGoesToTargetsThePressedPointerMovesIntoAndUpToThePressedOne) {
    AddLowAndHigh();
    struct Step {
        PointerPhase phase;
        Vec2 at;
        Journal expected;
    };
    // The steps build on each other. Enter is sent when the target under the pressed pointer
    // changes, so going out to 500 and back to 10 enters low again, although low was the one
    // pressed. The release goes to low even though the pointer is over high, and moves after it
    // enter nothing.
    const Step steps[] = {
        {PointerPhase::Move, {10.f, 10.f}, {}}, // not pressed
        {PointerPhase::Up, {10.f, 10.f}, {}},   // not pressed
        {PointerPhase::Down, {10.f, 10.f}, {"low.down"}},
        {PointerPhase::Move, {20.f, 20.f}, {}}, // still on the pressed target
        {PointerPhase::Move, {75.f, 75.f}, {"high.enter"}},
        {PointerPhase::Move, {80.f, 80.f}, {}},
        {PointerPhase::Move, {500.f, 500.f}, {}},
        {PointerPhase::Move, {10.f, 10.f}, {"low.enter"}},
        {PointerPhase::Move, {140.f, 140.f}, {"high.enter"}},
        {PointerPhase::Up, {140.f, 140.f}, {"low.up"}}, // to the pressed target, not the one under it
        {PointerPhase::Move, {10.f, 10.f}, {}},
        {PointerPhase::Up, {10.f, 10.f}, {}},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        Send(step.phase, step.at);
        EXPECT_EQ(Take(), step.expected);
    }
}

// A press takes the whole box; a drag enters only the inner part, so it can pass close by.
TEST_F(PointerTest, APressedPointerEntersOnlyTheAreaTheTargetGivesToDrags) {
    AddLowAndHigh();
    _low->EnterInset = 20.f;
    _high->EnterInset = 20.f;
    struct Step {
        PointerPhase phase;
        Vec2 at;
        Journal expected;
    };
    // With the inset, low takes drags from 20 to 80 and high from 70 to 130. The press at 5 uses
    // the whole box and makes low the current target, so reaching its inner part at 60 sends no
    // enter. At 140 and at 10 the pointer is in neither inner part.
    const Step steps[] = {
        {PointerPhase::Down, {5.f, 5.f}, {"low.down"}}, // near the edge: still pressed
        {PointerPhase::Move, {60.f, 60.f}, {}},         // on high's edge, still inside low's inner part
        {PointerPhase::Move, {140.f, 140.f}, {}},       // high's edge: passed by
        {PointerPhase::Move, {120.f, 120.f}, {"high.enter"}},
        {PointerPhase::Move, {10.f, 10.f}, {}}, // low's edge
        {PointerPhase::Move, {30.f, 30.f}, {"low.enter"}},
        {PointerPhase::Up, {30.f, 30.f}, {"low.up"}},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        Send(step.phase, step.at);
        EXPECT_EQ(Take(), step.expected);
    }
}

TEST_F(PointerTest, PressOnNothingStillLetsTheMoveEnterTargets) {
    AddLowAndHigh();

    Send(PointerPhase::Down, {500.f, 500.f});
    Send(PointerPhase::Move, {10.f, 10.f});
    Send(PointerPhase::Up, {10.f, 10.f});

    // The release has no pressed target to go to and so adds no entry, although the pointer is
    // over low. The pressed state is still cleared.
    EXPECT_EQ(Take(), (Journal{"low.enter"}));
    EXPECT_FALSE(_world.IsPointerPressed());
}

TEST_F(PointerTest, EventsQueuedBetweenFramesAreDeliveredInOrderInTheNextFrame) {
    AddLowAndHigh();
    _world.QueuePointer({PointerPhase::Down, {10.f, 10.f}});
    _world.QueuePointer({PointerPhase::Move, {75.f, 75.f}});
    _world.QueuePointer({PointerPhase::Up, {75.f, 75.f}});
    EXPECT_TRUE(Take().empty());

    _runner.Step();

    // All three events arrive in one frame, each handled in turn: the move still finds the pointer
    // pressed, and the release still goes to low.
    EXPECT_EQ(Take(), (Journal{"low.down", "high.enter", "low.up"}));
}

TEST_F(PointerTest, TargetDestroyedWhilePressedGetsNothingMore) {
    struct Case {
        const char* name;
        std::function<void(World&, BoxTarget&)> destroy;
        bool fromInsideDown;
    };
    // Each function receives the world and the target, so one test body can destroy the target,
    // its node or its parent, either between frames or during the down callback.
    const Case cases[] = {
        {"its node destroyed after the press", [](World& w, BoxTarget& t) { w.Destroy(t.GetNode()); }, false},
        {"the target destroyed after the press", [](World& w, BoxTarget& t) { w.Destroy(t); }, false},
        {"its node destroyed in its own down", [](World& w, BoxTarget& t) { w.Destroy(t.GetNode()); }, true},
        {"its parent destroyed after the press",
         [](World& w, BoxTarget& t) { w.Destroy(*t.GetNode().Parent()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the world, so the targets' pointer to it stays valid until they are
        // gone.
        Journal journal;
        World world;
        HeadlessRunner runner(world);
        Node& parent = world.CreateNode("parent");
        auto& doomed =
            world.CreateNode("doomed", &parent)
                .AddComponent<BoxTarget>(&journal, "doomed", Vec2{0.f, 0.f}, Vec2{100.f, 100.f}, 5);
        // The same box with a lower order: hidden from the press by the doomed target, and found
        // by the move once that target is gone.
        world.CreateNode("under").AddComponent<BoxTarget>(&journal, "under", Vec2{0.f, 0.f},
                                                          Vec2{100.f, 100.f}, 1);
        if (c.fromInsideDown) {
            // The function is copied into the hook, so the hook does not refer back to the case.
            doomed.OnDownHook = [&world, destroy = c.destroy](BoxTarget& self) { destroy(world, self); };
        }
        world.QueuePointer({PointerPhase::Down, {10.f, 10.f}});
        runner.Step();
        if (!c.fromInsideDown) {
            c.destroy(world, doomed);
            runner.Step();
        }

        world.QueuePointer({PointerPhase::Move, {20.f, 20.f}});
        world.QueuePointer({PointerPhase::Up, {20.f, 20.f}});
        runner.Step();

        // The pointer now moves onto what was below; the press itself had no target left to release.
        EXPECT_EQ(journal, (Journal{"doomed.down", "under.enter"}));
        // The press ends with the up event even though its target no longer exists.
        EXPECT_FALSE(world.IsPointerPressed());
    }
}

} // namespace
} // namespace engine
