/*
 * Checks what clip rectangles do to the draw commands that a SceneCollector makes from a World.
 * The canvas fixture builds a small node tree; its tests put ClipRect components and named images
 * on that tree, collect into one shared list and look the commands up by name. Clip bounds are
 * compared in canvas pixels, as a min and a max corner. The last test does without the fixture and
 * clips a world node, where camera, scale and rotation all enter the result.
 */
#include "engine/backend/sdl/SceneCollector.h"
#include "engine/render/ClipRect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// A canvas tree: Outer clips to 400 x 200 around (500, 500); Inner, below it, to 100 x 600 around
// (620, 500), so together they leave x 570..670, y 400..600.
class SceneCollectorClipTest : public ::testing::Test {
protected:
    // The position is local to the parent: Inner at (120, 0) under Outer at (500, 500) lands on
    // canvas point (620, 500).
    Node& AddNode(const std::string& name, Node& parent, Vec2 position) {
        Node& node = _world.CreateNode(name, &parent);
        node.LocalPosition = {position.x, position.y, 0.f};
        return node;
    }
    Image& AddImage(const std::string& name, Node& parent) {
        auto& image = AddNode(name, parent, {}).AddComponent<Image>();
        image.Size = {10.f, 10.f};
        image.Sprite = name; // names the command
        return image;
    }
    // The reference points into _list, so use it before the next Collect refills that list.
    const DrawCommand& Find(const std::string& name) {
        for (const DrawCommand& command : _list.Commands) {
            if (command.Name == name) {
                return command;
            }
        }
        // A miss fails the test without ending it; the default command lets the caller's remaining
        // checks run.
        ADD_FAILURE() << name << " was not collected";
        // Static, because the caller gets a reference that must outlive this call.
        static const DrawCommand NONE;
        return NONE;
    }
    void Collect() { _collector.Collect(_world, _list); }

    World _world;
    // Declared after _world, and _outer and _inner after this: members initialise in order of
    // declaration, and each of these needs the one before it.
    Node& _canvas = [this]() -> Node& {
        Node& node = _world.CreateNode("Canvas");
        node.AddComponent<Canvas>();
        return node;
    }();
    Node& _outer = AddNode("Outer", _canvas, {500.f, 500.f});
    Node& _inner = AddNode("Inner", _outer, {120.f, 0.f});
    SceneCollector _collector;
    DrawList _list;
};

TEST_F(SceneCollectorClipTest, AClipReachesItsSubtreeOnlyAndNestedClipsIntersect) {
    _outer.AddComponent<ClipRect>().Size = {400.f, 200.f};
    // Alone this clip would span y 200..800; Outer's 400..600 cuts it, while its x range 570..670
    // already lies inside Outer's 300..700.
    _inner.AddComponent<ClipRect>().Size = {100.f, 600.f};
    AddImage("Before", _canvas);
    AddImage("OnOuter", _outer);
    AddImage("UnderInner", _inner);
    // Comes after the clipped subtree, so a clip still in force once the walk has left Outer would
    // show here.
    AddImage("After", _canvas);
    Collect();

    EXPECT_FALSE(Find("Before").Clipped);
    EXPECT_FALSE(Find("After").Clipped);
    const DrawCommand& onOuter = Find("OnOuter");
    ASSERT_TRUE(onOuter.Clipped);
    EXPECT_FLOAT_EQ(onOuter.ClipMin.x, 300.f);
    EXPECT_FLOAT_EQ(onOuter.ClipMin.y, 400.f);
    EXPECT_FLOAT_EQ(onOuter.ClipMax.x, 700.f);
    EXPECT_FLOAT_EQ(onOuter.ClipMax.y, 600.f);
    const DrawCommand& underInner = Find("UnderInner");
    ASSERT_TRUE(underInner.Clipped);
    EXPECT_FLOAT_EQ(underInner.ClipMin.x, 570.f);
    EXPECT_FLOAT_EQ(underInner.ClipMin.y, 400.f);
    EXPECT_FLOAT_EQ(underInner.ClipMax.x, 670.f);
    EXPECT_FLOAT_EQ(underInner.ClipMax.y, 600.f);
}

TEST_F(SceneCollectorClipTest, ClipsThatDoNotMeetDrawNothingAndADisabledClipClipsNothing) {
    _outer.AddComponent<ClipRect>().Size = {100.f, 100.f};
    auto& inner = _inner.AddComponent<ClipRect>();
    inner.Size = {20.f, 20.f}; // 610..630: right of the outer clip's 450..550
    AddImage("UnderInner", _inner);
    Collect();
    for (const DrawCommand& command : _list.Commands) {
        EXPECT_NE(command.Name, "UnderInner");
    }

    inner.SetEnabled(false);
    Collect();
    // Only Outer's clip is left, ending at 500 + 50. The image itself spans 615..625, outside that
    // clip, and its command is still expected: here it is the empty intersection that drops a
    // command, not the image's position.
    EXPECT_FLOAT_EQ(Find("UnderInner").ClipMax.x, 550.f);
}

TEST(SceneCollectorTest, AWorldClipFollowsTheCameraAndTheNodesScaleAndTurn) {
    World world;
    world.GetCamera().Center = {0.f, 0.f};
    world.GetCamera().HalfHeight = 5.f;
    const float ppu = world.GetCamera().PixelsPerUnit();
    const Vec2 centre = world.GetCamera().WorldToCanvas(Vec3{1.f, 2.f, 0.f});
    Node& board = world.CreateNode("Board");
    board.LocalPosition = {1.f, 2.f, 0.f};
    board.LocalScale = {2.f, 2.f, 1.f};
    board.LocalRotation = 90.f;
    board.AddComponent<ClipRect>().Size = {2.f, 1.f};
    Node& block = world.CreateNode("Block", &board);
    auto& sprite = block.AddComponent<SpriteRenderer>();
    sprite.SortingLayer = 5; // sorted among world objects, the clip goes with it
    Node& outside = world.CreateNode("Outside");
    outside.AddComponent<SpriteRenderer>();

    SceneCollector collector;
    DrawList list;
    collector.Collect(world, list);
    ASSERT_EQ(list.Commands.size(), 2u);
    // Block was created first, but its layer 5 sorts it behind Outside, so the unclipped command
    // has index 0 and the clipped one index 1.
    EXPECT_FALSE(list.Commands[0].Clipped);
    const DrawCommand& clipped = list.Commands[1];
    ASSERT_TRUE(clipped.Clipped);
    // Turned a quarter and doubled: 2 units wide, 4 high, as an upright box.
    EXPECT_NEAR(clipped.ClipMin.x, centre.x - 1.f * ppu, 0.01f);
    EXPECT_NEAR(clipped.ClipMax.x, centre.x + 1.f * ppu, 0.01f);
    EXPECT_NEAR(clipped.ClipMin.y, centre.y - 2.f * ppu, 0.01f);
    EXPECT_NEAR(clipped.ClipMax.y, centre.y + 2.f * ppu, 0.01f);
}

} // namespace
} // namespace engine
