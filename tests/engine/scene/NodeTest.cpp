/*
 * Exercises the scene tree through World and Node: sibling order, reparenting, lookup by path,
 * transforms and active flags. Tests build a small tree, act on a node and read the result back as
 * joined child names, node addresses or positions within a tolerance. A node created without a
 * parent hangs under the world's root. The transform table makes a world for each row; the other
 * tests use the fixture's, which googletest builds anew for each test.
 */
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Joins the names with no separator, so one-letter children read as their order ("abcd") and a
// childless node gives an empty string.
std::string ChildNames(const Node& node) {
    std::string names;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        names += node.Child(i).Name;
    }
    return names;
}

void ExpectNear(Vec3 actual, Vec3 expected) {
    // Absolute, and applied to each axis on its own; rotated results such as {0, 1, 0} need not
    // come out exact in float.
    constexpr float TOLERANCE = 1e-4f;
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE);
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE);
    EXPECT_NEAR(actual.z, expected.z, TOLERANCE);
}

class NodeTest : public ::testing::Test {
protected:
    // Root holds a, b, c, d in that order.
    Node& MakeSiblings() {
        // Each call adds another "parent", so the rows of a table can start from a fresh "abcd"
        // within one world.
        Node& parent = _world.CreateNode("parent");
        for (const char* name : {"a", "b", "c", "d"}) {
            _world.CreateNode(name, &parent);
        }
        return parent;
    }

    World _world;
};

TEST_F(NodeTest, ChildrenKeepCreationOrderAndSiblingIndexMovesThem) {
    // `index` counts positions after the node is taken out: moving a to 3 leaves bcd and puts it
    // behind d, "bcda"; moving b to 2 leaves acd and gives "acbd". Indices past either end clamp,
    // so 99 means last and -5 means first.
    struct Case {
        size_t moved;
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {0, 3, "bcda"}, {3, 0, "dabc"},  {1, 2, "acbd"},  {2, 1, "acbd"},
        {1, 1, "abcd"}, {0, 99, "bcda"}, {3, -5, "dabc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "move child " << c.moved << " to " << c.index);
        Node& parent = MakeSiblings();
        ASSERT_EQ(ChildNames(parent), "abcd");
        Node& moved = parent.Child(c.moved);

        moved.SetSiblingIndex(c.index);

        EXPECT_EQ(ChildNames(parent), c.expected);
        // The index read back must lead to the same object, compared by address, so a move may
        // neither replace the node nor leave its index stale.
        EXPECT_EQ(&parent.Child(static_cast<size_t>(moved.SiblingIndex())), &moved);
    }
}

TEST_F(NodeTest, SetAsLastSiblingMovesToTheEnd) {
    Node& parent = MakeSiblings();

    // b is child 1 here and child 3 afterwards, so the index check below reads the moved node.
    parent.Child(1).SetAsLastSibling();

    EXPECT_EQ(ChildNames(parent), "acdb");
    EXPECT_EQ(parent.Child(3).SiblingIndex(), 3);
}

TEST_F(NodeTest, SetParentMovesTheNodeToTheEndOfItsNewParentKeepingItsLocalTransform) {
    Node& from = MakeSiblings();
    Node& to = _world.CreateNode("to");
    // With x already there, "xb" tells an append from an insertion at the front.
    _world.CreateNode("x", &to);
    Node& moved = from.Child(1);
    moved.LocalPosition = {1.f, 2.f, 3.f};
    to.LocalPosition = {10.f, 0.f, 0.f};

    moved.SetParent(to);

    EXPECT_EQ(moved.Parent(), &to);
    EXPECT_EQ(ChildNames(from), "acd");
    EXPECT_EQ(ChildNames(to), "xb");
    EXPECT_EQ(moved.LocalPosition, (Vec3{1.f, 2.f, 3.f}));
    // The local position stays, so the world position takes on the new parent's offset: 10 + 1 =
    // 11 on x.
    ExpectNear(moved.WorldPosition(), {11.f, 2.f, 3.f});
}

TEST_F(NodeTest, SetParentRefusesCyclesAndIgnoresTheCurrentParent) {
    Node& top = _world.CreateNode("top");
    Node& mid = _world.CreateNode("mid", &top);
    Node& low = _world.CreateNode("low", &mid);
    // Stands behind mid to expose a needless re-append by mid.SetParent(top), which would give
    // "aftermid".
    _world.CreateNode("after", &top);

    // low lies below top, so obeying this would close a loop cut off from the root; the call must
    // leave the tree as it was.
    top.SetParent(low);
    top.SetParent(top);
    mid.SetParent(top);

    EXPECT_EQ(top.Parent(), &_world.Root());
    EXPECT_EQ(low.Parent(), &mid);
    EXPECT_EQ(ChildNames(top), "midafter");
}

TEST_F(NodeTest, FindFollowsAPathOfNames) {
    Node& ui = _world.CreateNode("UI");
    Node& panel = _world.CreateNode("Panel", &ui);
    Node& button = _world.CreateNode("Button", &panel);
    _world.CreateNode("Dup", &ui);
    Node& secondDup = _world.CreateNode("Dup", &ui);
    Node& deep = _world.CreateNode("Deep", &secondDup);

    struct Case {
        const char* path;
        const Node* expected;
    };
    const Case cases[] = {
        {"UI", &ui},
        {"UI/Panel", &panel},
        {"UI/Panel/Button", &button},
        {"UI/Dup/Deep", &deep}, // the first "Dup" has no "Deep"; the search goes on to the next
        {"Panel", nullptr},     // not a direct child of the root
        {"UI/Missing", nullptr},
        {"UI/Panel/Button/More", nullptr},
        {"", nullptr},
        {"UI/", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Paths start at the root's children and leave out the root's own name; an empty part, as
        // in "UI/", matches nothing.
        EXPECT_EQ(_world.Root().Find(c.path), c.expected);
    }
    EXPECT_EQ(ui.Find("Panel/Button"), &button);
}

TEST_F(NodeTest, WorldTransformAppliesScaleThenRotationThenPositionOfEveryAncestor) {
    struct Case {
        const char* name;
        Vec3 parentPosition;
        Vec3 parentScale;
        float parentRotation;
        Vec3 childPosition;
        Vec3 childScale;
        float childRotation;
        Vec3 point; // in the child's local space
        Vec3 expected;
    };
    // A point goes through the child's scale, rotation and position, then the parent's. In
    // "everything", {2, 4} scales to {2, 2}, turns by -90 to {2, -2} and moves to {3, -2}; the
    // parent scales that to {6, -4}, turns it by 180 to {-6, 4} and moves it to {-1, 3}.
    const Case cases[] = {
        {"identity", {}, Vec3::One(), 0.f, {}, Vec3::One(), 0.f, {1.f, 2.f, 3.f}, {1.f, 2.f, 3.f}},
        {"translations add",
         {1.f, 2.f, 0.f},
         Vec3::One(),
         0.f,
         {3.f, 4.f, 1.f},
         Vec3::One(),
         0.f,
         {0.f, 0.f, 0.f},
         {4.f, 6.f, 1.f}},
        {"parent scale scales the child's offset",
         {1.f, 0.f, 0.f},
         {2.f, 3.f, 1.f},
         0.f,
         {1.f, 1.f, 0.f},
         Vec3::One(),
         0.f,
         {0.f, 0.f, 0.f},
         {3.f, 3.f, 0.f}},
        {"scales multiply",
         {},
         {2.f, 2.f, 1.f},
         0.f,
         {},
         {0.5f, 3.f, 1.f},
         0.f,
         {1.f, 1.f, 0.f},
         {1.f, 6.f, 0.f}},
        {"rotation is counter-clockwise in degrees",
         {},
         Vec3::One(),
         90.f,
         {1.f, 0.f, 0.f},
         Vec3::One(),
         0.f,
         {0.f, 0.f, 0.f},
         {0.f, 1.f, 0.f}},
        {"rotations add", {}, Vec3::One(), 45.f, {}, Vec3::One(), 45.f, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}},
        {"scale before rotation",
         {},
         Vec3::One(),
         90.f,
         {},
         {2.f, 1.f, 1.f},
         0.f,
         {1.f, 1.f, 0.f},
         {-1.f, 2.f, 0.f}},
        {"everything",
         {5.f, -1.f, 0.f},
         {2.f, 2.f, 1.f},
         180.f,
         {1.f, 0.f, 0.f},
         {1.f, 0.5f, 1.f},
         -90.f,
         {2.f, 4.f, 0.f},
         {-1.f, 3.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Node& parent = world.CreateNode("parent");
        parent.LocalPosition = c.parentPosition;
        parent.LocalScale = c.parentScale;
        parent.LocalRotation = c.parentRotation;
        Node& child = world.CreateNode("child", &parent);
        child.LocalPosition = c.childPosition;
        child.LocalScale = c.childScale;
        child.LocalRotation = c.childRotation;

        ExpectNear(child.TransformPoint(c.point), c.expected);
        // Starts from the hand-worked result, not from TransformPoint's output, so an error shared
        // by both directions cannot cancel out. The inverse needs nonzero scales, and the rows
        // keep to that.
        ExpectNear(child.InverseTransformPoint(c.expected), c.point);
        ExpectNear(child.WorldPosition(), child.TransformPoint({}));
    }
}

TEST_F(NodeTest, SetWorldPositionPlacesTheNodeUnderATransformedParent) {
    Node& parent = _world.CreateNode("parent");
    parent.LocalPosition = {3.f, 1.f, 0.f};
    parent.LocalScale = {2.f, 4.f, 1.f};
    parent.LocalRotation = 30.f;
    Node& child = _world.CreateNode("child", &parent);

    // The target has to be carried back through the parent: the offset {-5, 6, 1}, turned by -30
    // degrees and divided by {2, 4, 1}, gives a local position of about {-0.67, 1.92, 1}.
    child.SetWorldPosition({-2.f, 7.f, 1.f});

    ExpectNear(child.WorldPosition(), {-2.f, 7.f, 1.f});
    ExpectNear(child.WorldScale(), {2.f, 4.f, 1.f});
}

TEST_F(NodeTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    Node& top = _world.CreateNode("top");
    Node& mid = _world.CreateNode("mid", &top);
    Node& low = _world.CreateNode("low", &mid);

    mid.SetActive(false);

    EXPECT_TRUE(top.ActiveInHierarchy());
    EXPECT_FALSE(mid.ActiveInHierarchy());
    EXPECT_FALSE(low.ActiveInHierarchy());
    // Only the inherited state changed; low's own flag must survive an ancestor being switched
    // off.
    EXPECT_TRUE(low.ActiveSelf());
}

} // namespace
} // namespace engine
