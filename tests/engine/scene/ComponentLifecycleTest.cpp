/*
 * Records the callbacks of components in a journal and compares it, step by step, with the exact
 * order expected. Probes write an entry for each callback, and their hooks let a test act from
 * inside one, while the headless runner advances the world a frame at a time. Enabling and
 * disabling are reported at once, whereas Start and Update wait for a frame. The last tests run
 * coroutines on components and check that they end with their component's activity, whether it is
 * ended from outside or by the routine itself.
 */
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/scene/Probe.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace engine {
namespace {

using coretest::FrameSentinel;
using coretest::Journal;
using scenetest::Probe;

class ComponentLifecycleTest : public ::testing::Test {
protected:
    Probe& AddProbe(Node& node, const std::string& name) { return node.AddComponent<Probe>(&_journal, name); }
    // Returns the entries and leaves the journal empty, so each check sees just what happened
    // since the last call.
    Journal Take() { return std::exchange(_journal, {}); }

    Journal _journal; // outlives the world, whose teardown still writes to it
    World _world;
    // Built from the world, so it has to be declared after it; it is also destroyed before it.
    HeadlessRunner _runner{_world};
};

TEST_F(ComponentLifecycleTest, AwakeAndOnEnableOnCreationThenStartBeforeTheFirstUpdate) {
    Node& node = _world.CreateNode("node");

    Probe& probe = AddProbe(node, "p");
    EXPECT_EQ(Take(), (Journal{"p.Awake", "p.OnEnable"}));
    EXPECT_TRUE(probe.IsActiveAndEnabled());
    EXPECT_FALSE(probe.IsStarted());

    _runner.Step();
    EXPECT_EQ(Take(), (Journal{"p.Start", "p.Update"}));
    EXPECT_TRUE(probe.IsStarted());

    _runner.Step();
    EXPECT_EQ(Take(), (Journal{"p.Update"}));
}

TEST_F(ComponentLifecycleTest, ComponentAddedDuringAFrameStartsInTheNextFrame) {
    using Hook = std::function<void(Probe&)>;
    struct Case {
        const char* name;
        // A pointer to a member of Probe, so one test body can install the same hook as either
        // Start or Update.
        Hook Probe::*hook;
        Journal firstFrame;
    };
    const Case cases[] = {
        {"added in Update",
         &Probe::OnUpdateHook,
         {"adder.Start", "adder.Update", "late.Awake", "late.OnEnable"}},
        {"added in Start",
         &Probe::OnStartHook,
         {"adder.Start", "late.Awake", "late.OnEnable", "adder.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal; // outlives the world, whose teardown still writes to it
        World world;
        HeadlessRunner runner(world);
        Node& node = world.CreateNode("node");
        Probe& adder = node.AddComponent<Probe>(&journal, "adder");
        bool added = false;
        adder.*c.hook = [&](Probe& self) {
            // exchange returns the old value, so the component is added on the first call only.
            // The Update hook runs again in the second frame and would otherwise add another one.
            if (!std::exchange(added, true)) {
                self.GetNode().AddComponent<Probe>(&journal, "late");
            }
        };
        // Drops the adder's own Awake and OnEnable, written when it was created.
        journal.clear();

        runner.Step();
        EXPECT_EQ(journal, c.firstFrame);
        journal.clear();

        runner.Step();
        // The late component starts before the adder updates, although it was added after it: all
        // pending starts run before the updates. Even when it is added during a Start, it waits
        // for this second frame.
        EXPECT_EQ(journal, (Journal{"late.Start", "adder.Update", "late.Update"}));
    }
}

TEST_F(ComponentLifecycleTest, ComponentThatIsNotEnabledStartsOnlyOnceItIsFirstEnabled) {
    using Toggle = std::function<void(Node&, Probe*)>;
    struct Case {
        const char* name;
        bool beforeAdding; // turned off before the component exists
        // Receives null for the component when it runs before the component exists, so the cases
        // with beforeAdding set work on the node alone.
        Toggle disable;
        Toggle enable;
        Journal afterCreation;
    };
    const Case cases[] = {
        {"inactive node",
         true,
         [](Node& n, Probe*) { n.SetActive(false); },
         [](Node& n, Probe*) { n.SetActive(true); },
         {"p.Awake"}},
        {"inactive parent",
         true,
         [](Node& n, Probe*) { n.Parent()->SetActive(false); },
         [](Node& n, Probe*) { n.Parent()->SetActive(true); },
         {"p.Awake"}},
        {"disabled component",
         false,
         [](Node&, Probe* p) { p->SetEnabled(false); },
         [](Node&, Probe* p) { p->SetEnabled(true); },
         {"p.Awake", "p.OnEnable", "p.OnDisable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal; // outlives the world, whose teardown still writes to it
        World world;
        HeadlessRunner runner(world);
        Node& parent = world.CreateNode("parent");
        Node& node = world.CreateNode("node", &parent);
        if (c.beforeAdding) {
            c.disable(node, nullptr);
        }
        Probe& probe = node.AddComponent<Probe>(&journal, "p");
        // Here the component was created active, so OnEnable has already run and OnDisable follows
        // it. In the other cases only Awake is written.
        if (!c.beforeAdding) {
            c.disable(node, &probe);
        }
        EXPECT_EQ(journal, c.afterCreation);
        journal.clear();

        // Several frames, to show that a component which is not enabled gets neither Start nor
        // Update however long it waits.
        runner.Steps(3);
        EXPECT_TRUE(journal.empty());
        EXPECT_FALSE(probe.IsStarted());

        c.enable(node, &probe);
        // OnEnable comes straight from the call that turns it on, before any frame; Start follows
        // in the next one.
        EXPECT_EQ(journal, (Journal{"p.OnEnable"}));
        journal.clear();
        runner.Step();
        EXPECT_EQ(journal, (Journal{"p.Start", "p.Update"}));
    }
}

TEST_F(ComponentLifecycleTest, OnEnableAndOnDisableFollowEffectiveActivity) {
    Node& top = _world.CreateNode("top");
    Node& mid = _world.CreateNode("mid", &top);
    Node& other = _world.CreateNode("other");
    Probe& probe = AddProbe(mid, "p");
    Take();

    // The steps share one world and each begins in the state the previous one left, so their order
    // matters. The probe is active only while its ancestors, its own node and the component itself
    // are all on, and an entry is expected only when that combined result changes.
    struct Step {
        const char* name;
        std::function<void()> act;
        Journal expected;
        bool activeAfter;
    };
    const Step steps[] = {
        {"deactivate the parent", [&] { top.SetActive(false); }, {"p.OnDisable"}, false},
        {"deactivate its own node under an inactive parent", [&] { mid.SetActive(false); }, {}, false},
        {"reactivate the parent while its own node is off", [&] { top.SetActive(true); }, {}, false},
        {"reactivate its own node", [&] { mid.SetActive(true); }, {"p.OnEnable"}, true},
        {"activate again", [&] { mid.SetActive(true); }, {}, true},
        {"disable the component", [&] { probe.SetEnabled(false); }, {"p.OnDisable"}, false},
        {"disable it again", [&] { probe.SetEnabled(false); }, {}, false},
        {"deactivate the parent while disabled", [&] { top.SetActive(false); }, {}, false},
        {"enable under an inactive parent", [&] { probe.SetEnabled(true); }, {}, false},
        {"reactivate the parent", [&] { top.SetActive(true); }, {"p.OnEnable"}, true},
        {"move under an inactive parent",
         [&] {
             // The probe is not below this node yet, so switching it off writes nothing; the
             // single OnDisable comes from the move.
             other.SetActive(false);
             mid.SetParent(other);
         },
         {"p.OnDisable"},
         false},
        {"move back under an active parent", [&] { mid.SetParent(top); }, {"p.OnEnable"}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(Take(), step.expected);
        EXPECT_EQ(probe.IsActiveAndEnabled(), step.activeAfter);
    }
}

TEST_F(ComponentLifecycleTest, OnlyActiveComponentsUpdate) {
    Node& node = _world.CreateNode("node");
    Probe& a = AddProbe(node, "a");
    Probe& b = AddProbe(node, "b");
    // Gets both starts out of the way, so the later journals hold only updates and changes of
    // activity.
    _runner.Step();
    Take();

    b.SetEnabled(false);
    Take();
    _runner.Step();
    EXPECT_EQ(Take(), (Journal{"a.Update"}));

    // b was added after a, so the update pass has not reached it yet when a turns it on, and it
    // updates in the same frame. It has started before, so there is no second Start.
    a.OnUpdateHook = [&b](Probe&) { b.SetEnabled(true); };
    _runner.Step();
    EXPECT_EQ(Take(), (Journal{"a.Update", "b.OnEnable", "b.Update"}));
}

// A component whose routine counts frames; the counters live outside so they can be read after it is gone.
class Ticker : public Component {
public:
    Ticker(int* ticks, int* framesDestroyed) : _ticks(ticks), _framesDestroyed(framesDestroyed) {}
    void Begin() { StartRoutine(Tick(_ticks, _framesDestroyed)); }

private:
    // Static and given its pointers as parameters, which are copied into the coroutine frame, so
    // the loop never reads the component.
    static Routine Tick(int* ticks, int* framesDestroyed) {
        // A local of the coroutine frame, destroyed along with it. As the loop below has no exit,
        // the count can only rise when the routine is ended from outside.
        FrameSentinel sentinel(framesDestroyed);
        while (true) {
            // Waits before counting, so starting the routine adds nothing and three frames give
            // three ticks.
            co_await NextFrame();
            ++*ticks;
        }
    }

    int* _ticks;
    int* _framesDestroyed;
};

TEST_F(ComponentLifecycleTest, EndingActivityEndsTheComponentsRoutines) {
    using End = std::function<void(World&, Node&, Ticker&)>;
    struct Case {
        const char* name;
        End end;
        int ticksInTheNextFrame; // destruction waits for the end of the frame; the routine still runs in it
    };
    const Case cases[] = {
        {"disable the component", [](World&, Node&, Ticker& t) { t.SetEnabled(false); }, 0},
        {"deactivate its node", [](World&, Node& n, Ticker&) { n.SetActive(false); }, 0},
        {"deactivate an ancestor", [](World&, Node& n, Ticker&) { n.Parent()->SetActive(false); }, 0},
        {"move it under an inactive node",
         [](World& w, Node& n, Ticker&) {
             Node& off = w.CreateNode("off");
             off.SetActive(false);
             n.SetParent(off);
         },
         0},
        {"destroy the component", [](World& w, Node&, Ticker& t) { w.Destroy(t); }, 1},
        {"destroy its node", [](World& w, Node& n, Ticker&) { w.Destroy(n); }, 1},
        {"destroy an ancestor", [](World& w, Node& n, Ticker&) { w.Destroy(*n.Parent()); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters come before the world because the routine holds pointers to them until it
        // is destroyed, at the latest with the world.
        int ticks = 0;
        int framesDestroyed = 0;
        World world;
        HeadlessRunner runner(world);
        Node& parent = world.CreateNode("parent");
        Node& node = world.CreateNode("node", &parent);
        Ticker& ticker = node.AddComponent<Ticker>(&ticks, &framesDestroyed);
        ticker.Begin();
        runner.Steps(3);
        ASSERT_EQ(ticks, 3);

        c.end(world, node, ticker);
        // More frames than needed: a routine that survived would reach 8 ticks instead of stopping
        // at 3, or at 4 when destruction waits for the end of the frame.
        runner.Steps(5);

        EXPECT_EQ(ticks, 3 + c.ticksInTheNextFrame);
        EXPECT_EQ(framesDestroyed, 1);
        // The routine must be neither running nor left waiting for a frame in the scheduler.
        EXPECT_EQ(world.GetScheduler().RunningCount(), 0u);
        EXPECT_EQ(world.GetScheduler().WaitingCount(), 0u);
    }
}

// Ends its own component from inside its routine, in one of four ways, and logs on both sides of
// the next suspension, so the log tells how far the routine got.
class SelfStopper : public Component {
public:
    enum class How { Disable, DeactivateNode, DestroyNode, DestroySelf };

    SelfStopper(Journal* log, int* framesDestroyed) : _log(log), _framesDestroyed(framesDestroyed) {}
    void Begin(How how) { StartRoutine(Run(how)); }

private:
    Routine Run(How how) {
        FrameSentinel sentinel(_framesDestroyed);
        // After this wait the routine is running because a frame resumed it, so the component is
        // ended in the middle of a frame.
        co_await NextFrame();
        switch (how) {
        case How::Disable:
            SetEnabled(false);
            break;
        case How::DeactivateNode:
            GetNode().SetActive(false);
            break;
        case How::DestroyNode:
            GetWorld().Destroy(GetNode());
            break;
        case How::DestroySelf:
            GetWorld().Destroy(*this);
            break;
        }
        // Reads `_log` through the component, so both the component and the coroutine frame must
        // still exist here, even after either kind of Destroy.
        _log->push_back("goes on");
        co_await NextFrame();
        // Must not be reached: the routine is dropped at the suspension above.
        _log->push_back("resumed");
    }

    Journal* _log;
    int* _framesDestroyed;
};

TEST_F(ComponentLifecycleTest, RoutineThatEndsItsOwnComponentStopsAtItsNextSuspension) {
    struct Case {
        const char* name;
        SelfStopper::How how;
    };
    const Case cases[] = {
        {"disables it", SelfStopper::How::Disable},
        {"deactivates its node", SelfStopper::How::DeactivateNode},
        {"destroys its node", SelfStopper::How::DestroyNode},
        {"destroys the component", SelfStopper::How::DestroySelf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal log;
        int framesDestroyed = 0;
        World world;
        HeadlessRunner runner(world);
        Node& node = world.CreateNode("node");
        node.AddComponent<SelfStopper>(&log, &framesDestroyed).Begin(c.how);

        // Two frames would be enough to resume the routine twice; the others show that nothing
        // comes back later.
        runner.Steps(4);

        EXPECT_EQ(log, (Journal{"goes on"}));
        EXPECT_EQ(framesDestroyed, 1);
        EXPECT_EQ(world.GetScheduler().RunningCount(), 0u);
    }
}

} // namespace
} // namespace engine
