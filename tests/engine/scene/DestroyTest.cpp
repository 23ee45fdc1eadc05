/*
 * Marks nodes and components for destruction and checks when they go, in what order and how often.
 * Destroy only marks: the object stays usable for the rest of the frame, and at its end each
 * component below gets OnDisable, if it was active, and then OnDestroy. Probes named after their
 * nodes write these calls to a shared journal, in which the tests count entries and compare
 * positions. Weak references and lookups from the root confirm that the objects are gone.
 * Overlapping marks, marks made during destruction and the teardown of the whole world are covered
 * as well.
 */
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Probe.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {
namespace {

using coretest::Journal;
using scenetest::Probe;

int Count(const Journal& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

class DestroyTest : public ::testing::Test {
protected:
    // The probe takes the node's name, so journal entries such as "child.OnDestroy" identify the
    // node.
    Probe& AddProbe(Node& node) { return node.AddComponent<Probe>(&_journal, node.Name); }
    Node& MakeNode(const std::string& name, Node* parent = nullptr) {
        Node& node = _world->CreateNode(name, parent);
        AddProbe(node);
        return node;
    }
    Journal Take() { return std::exchange(_journal, {}); }

    Journal _journal; // outlives the world, whose teardown still writes to it
    // Held by pointer so that a test can end the world early and then read the journal. The runner
    // is built from this world, so it must not be stepped after that.
    std::unique_ptr<World> _world = std::make_unique<World>();
    HeadlessRunner _runner{*_world};
};

TEST_F(DestroyTest, DestroyedNodeStaysUsableUntilTheEndOfTheFrame) {
    Node& doomed = MakeNode("doomed");
    MakeNode("child", &doomed);
    Node& later = MakeNode("later");
    _runner.Step();
    Take();
    const WeakRef<Node> ref(doomed);
    const WeakRef<Component> componentRef(doomed.Components().front().get());
    bool aliveInLaterUpdate = false;
    // This node was made after the doomed one, so its Update runs after the call to Destroy but
    // within the same frame.
    later.GetComponent<Probe>()->OnUpdateHook = [&](Probe&) {
        aliveInLaterUpdate =
            ref.IsAlive() && ref->Name == "doomed" && _world->Root().Find("doomed") == &doomed;
    };
    doomed.GetComponent<Probe>()->OnUpdateHook = [&](Probe&) { _world->Destroy(doomed); };

    _runner.Step();

    EXPECT_TRUE(aliveInLaterUpdate);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(componentRef.IsAlive());
    EXPECT_EQ(_world->Root().Find("doomed"), nullptr);
    // Only "later" is left; the child went with its parent.
    EXPECT_EQ(_world->Root().ChildCount(), 1u);
    const Journal journal = Take();
    // Every component below gets OnDisable then OnDestroy, once, after every Update of the frame.
    for (const std::string name : {"doomed", "child"}) {
        SCOPED_TRACE(name);
        const auto disable = std::find(journal.begin(), journal.end(), name + ".OnDisable");
        const auto destroy = std::find(journal.begin(), journal.end(), name + ".OnDestroy");
        // The journal holds a single frame, so this entry is also the last Update. If it were
        // missing, find would return the end and the first comparison below would fail.
        const auto lastUpdate = std::find(journal.begin(), journal.end(), "later.Update");
        EXPECT_EQ(Count(journal, name + ".OnDisable"), 1);
        EXPECT_EQ(Count(journal, name + ".OnDestroy"), 1);
        EXPECT_LT(lastUpdate, disable);
        EXPECT_LT(disable, destroy);
    }
}

TEST_F(DestroyTest, DestroyedComponentGoesAloneAtTheEndOfTheFrame) {
    Node& node = MakeNode("node");
    Probe& other = node.AddComponent<Probe>(&_journal, "other");
    Probe& doomed = *node.GetComponent<Probe>();
    const WeakRef<Probe> ref(doomed);
    _runner.Step();
    Take();

    _world->Destroy(doomed);
    // Marking twice must have the effect of marking once: the journal below has one OnDisable and
    // one OnDestroy.
    _world->Destroy(doomed);
    EXPECT_TRUE(ref.IsAlive());
    _runner.Step();

    // There is no "node.Update": a component marked before the frame is not updated in it, though
    // it stays alive until the frame ends.
    EXPECT_EQ(Take(), (Journal{"other.Update", "node.OnDisable", "node.OnDestroy"}));
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(node.Components().size(), 1u);
    EXPECT_EQ(node.GetComponent<Probe>(), &other);
    _runner.Step();
    EXPECT_EQ(Take(), (Journal{"other.Update"}));
}

TEST_F(DestroyTest, ComponentDestroyedBeforeItsFirstFrameNeverStarts) {
    Node& node = MakeNode("node");
    _world->Destroy(*node.GetComponent<Probe>());
    Take();

    _runner.Steps(2);

    // OnDisable is still due because the component was enabled on creation, but two frames bring
    // neither Start nor Update.
    EXPECT_EQ(Take(), (Journal{"node.OnDisable", "node.OnDestroy"}));
}

TEST_F(DestroyTest, RootCannotBeDestroyed) {
    MakeNode("node");
    // The call has no effect on the root, and the node below it stays.
    _world->Destroy(_world->Root());
    _runner.Step();

    EXPECT_EQ(_world->Root().ChildCount(), 1u);
}

// Several objects of one branch marked in the same frame, in every order: each goes once and nothing is
// touched after it is freed.
TEST_F(DestroyTest, MarkingOverlappingObjectsInOneFrameDestroysEachOnce) {
    struct Case {
        const char* name;
        std::function<void(World&, Node& parent, Node& child, Node& grandchild)> mark;
    };
    const Case cases[] = {
        {"parent then child",
         [](World& w, Node& p, Node& c, Node&) {
             w.Destroy(p);
             w.Destroy(c);
         }},
        {"child then parent",
         [](World& w, Node& p, Node& c, Node&) {
             w.Destroy(c);
             w.Destroy(p);
         }},
        {"parent then grandchild",
         [](World& w, Node& p, Node&, Node& g) {
             w.Destroy(p);
             w.Destroy(g);
         }},
        {"all three, top down",
         [](World& w, Node& p, Node& c, Node& g) {
             w.Destroy(p);
             w.Destroy(c);
             w.Destroy(g);
         }},
        {"parent then a component below",
         [](World& w, Node& p, Node&, Node& g) {
             w.Destroy(p);
             w.Destroy(*g.Components().front());
         }},
        {"a component below then its ancestor",
         [](World& w, Node& p, Node& c, Node&) {
             w.Destroy(*c.Components().front());
             w.Destroy(p);
         }},
        {"a component then its own node",
         [](World& w, Node&, Node& c, Node&) {
             w.Destroy(*c.Components().front());
             w.Destroy(c);
         }},
    };
    // The cases share the fixture's world, so each has to leave the root without children for the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& parent = MakeNode("parent");
        Node& child = MakeNode("child", &parent);
        Node& grandchild = MakeNode("grandchild", &child);
        _runner.Step();
        Take();

        c.mark(*_world, parent, child, grandchild);
        _runner.Step();

        const Journal journal = Take();
        // At most once, not exactly once, because the last case destroys the child's node and
        // leaves the parent alive.
        for (const std::string name : {"parent", "child", "grandchild"}) {
            EXPECT_LE(Count(journal, name + ".OnDestroy"), 1) << name;
            EXPECT_LE(Count(journal, name + ".OnDisable"), 1) << name;
        }
        // The grandchild is below a destroyed node in every case, so its count can be exact.
        EXPECT_EQ(Count(journal, "grandchild.OnDestroy"), 1);
        EXPECT_EQ(_world->Root().Find("parent/child"), nullptr);
        // Only the case that spares the parent gets here; the others have already emptied the
        // root.
        if (_world->Root().ChildCount() > 0) {
            _world->Destroy(_world->Root().Child(0)); // what is left, before the next case
            _runner.Step();
            Take();
        }
        EXPECT_EQ(_world->Root().ChildCount(), 0u);
    }
}

// OnDestroy that marks more objects: they go in the same frame, including objects below the one going.
TEST_F(DestroyTest, ObjectsMarkedInOnDestroyGoInTheSameFrame) {
    struct Case {
        const char* name;
        // Runs inside the parent's OnDestroy, with the end-of-frame destruction under way.
        std::function<void(World&, Node& parent, Node& child, Node& other)> onParentDestroyed;
    };
    const Case cases[] = {
        {"an unrelated node", [](World& w, Node&, Node&, Node& o) { w.Destroy(o); }},
        {"its own child", [](World& w, Node&, Node& c, Node&) { w.Destroy(c); }},
        {"a component of its child",
         [](World& w, Node&, Node& c, Node&) { w.Destroy(*c.Components().front()); }},
        {"its own node again", [](World& w, Node& p, Node&, Node&) { w.Destroy(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& parent = MakeNode("parent");
        Node& child = MakeNode("child", &parent);
        Node& other = MakeNode("other");
        // The nodes are captured by reference, so they must still exist when the hook runs. One
        // case even reads the child's component list, so the child may not be freed before the
        // parent's OnDestroy.
        parent.GetComponent<Probe>()->OnDestroyHook = [&, onDestroyed = c.onParentDestroyed](Probe&) {
            onDestroyed(*_world, parent, child, other);
        };
        // Converted to a string because comparing two `const char*` would compare addresses, not
        // text.
        const bool otherGoes = std::string(c.name) == "an unrelated node";
        _runner.Step();
        Take();

        _world->Destroy(parent);
        _runner.Step();

        const Journal journal = Take();
        EXPECT_EQ(Count(journal, "parent.OnDestroy"), 1);
        EXPECT_EQ(Count(journal, "child.OnDestroy"), 1);
        // The unrelated node goes in the same frame only if the hook marked it; marking the child
        // or the parent again must not touch it.
        EXPECT_EQ(Count(journal, "other.OnDestroy"), otherGoes ? 1 : 0);
        EXPECT_EQ(_world->Root().ChildCount(), otherGoes ? 0u : 1u);
        if (!otherGoes) {
            _world->Destroy(other);
            _runner.Step();
            Take();
        }
    }
}

TEST_F(DestroyTest, WorldTeardownDisablesAndDestroysEveryComponent) {
    Node& top = MakeNode("top");
    MakeNode("below", &top);
    Node& off = MakeNode("off");
    // Writes this probe's OnDisable now, and the Take below discards it. At teardown it is already
    // inactive, so only OnDestroy is expected for it.
    off.SetActive(false);
    _runner.Step();
    Take();

    _world.reset();

    // The journal belongs to the fixture and not to the world, so it can be read after the reset.
    const Journal journal = Take();
    for (const std::string name : {"top", "below", "off"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Count(journal, name + ".OnDestroy"), 1);
        EXPECT_EQ(Count(journal, name + ".OnDisable"), name == "off" ? 0 : 1);
    }
}

} // namespace
} // namespace engine
