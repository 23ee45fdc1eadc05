/*
 * Draws one changing scene with two offscreen renderers and compares them pixel by pixel after
 * each change. Both read the same world, and the changes add up in it, so an area left stale by
 * one step can still show in a later one. The test parameter is the number of unchanged frames
 * drawn before each change, which controls how much of the scene has settled when the change
 * comes.
 */
#include "engine/backend/sdl/OffscreenRenderer.h"
#include "engine/backend/sdl/SdlTestSupport.h"
#include "engine/render/ClipRect.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

using sdltest::BLUE;
using sdltest::GREEN;
using sdltest::RED;

// A renderer that keeps its picture and repaints only what changed must show, after every change, exactly
// what one that paints everything shows: straight after the change, and when the scene has stood still long
// enough for what is at the back to be kept composed apart (then changed there, or over it).
class PartialRepaintTest : public testing::TestWithParam<int> {};

TEST_P(PartialRepaintTest, RepaintingOnlyTheChangesGivesThePictureOfAFullRepaint) {
    const int stillFrames = GetParam();
    World world;
    const auto sprite = [&](const char* name, Vec3 at, Vec2 size, Color tint, SpriteShape shape,
                            Node* parent = nullptr) -> SpriteRenderer& {
        Node& node = world.CreateNode(name, parent);
        node.LocalPosition = at;
        auto& renderer = node.AddComponent<SpriteRenderer>();
        renderer.Shape = shape;
        renderer.Size = size;
        renderer.Tint = tint;
        renderer.CornerRadius = 0.3f;
        return renderer;
    };
    // Block and Under overlap inside the board's clip, and the half-transparent Ghost lies over
    // the frame without being clipped by the board. Repainting one area therefore has to restore
    // clipping, order and blending together.
    Node& board = world.CreateNode("Board");
    board.AddComponent<ClipRect>().Size = {4.f, 6.f};
    sprite("Frame", {}, {4.f, 6.f}, Color(0.3f, 0.3f, 0.35f), SpriteShape::RoundedRect, &board);
    SpriteRenderer& block =
        sprite("Block", {0.7f, 1.1f, 0.f}, {1.1f, 1.1f}, RED, SpriteShape::RoundedRect, &board);
    block.SortingOrder = 2;
    SpriteRenderer& under =
        sprite("Under", {0.2f, 0.6f, 0.f}, {1.3f, 0.9f}, GREEN, SpriteShape::Circle, &board);
    under.SortingOrder = 1;
    SpriteRenderer& ghost =
        sprite("Ghost", {-1.f, -1.f, 0.f}, {1.5f, 1.5f}, Color(0.f, 0.f, 1.f, 0.5f), SpriteShape::Ring);
    ghost.RingWidth = 0.3f;
    ghost.SortingOrder = 3;
    Node& label = world.CreateNode("Label", &block.GetNode());
    auto& text = label.AddComponent<TextRenderer>();
    text.Text = "8";
    text.FontSize = 0.6f;
    text.SortingOrder = 5;
    Node& canvas = world.CreateNode("Canvas");
    canvas.AddComponent<Canvas>();
    Node& panel = world.CreateNode("Panel", &canvas);
    panel.LocalPosition = {540.f, 200.f, 0.f};
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& image = panel.AddComponent<Image>();
    image.Shape = SpriteShape::RoundedRect;
    image.CornerRadius = 30.f;
    image.Size = {600.f, 160.f};
    image.Tint = BLUE;
    Node& score = world.CreateNode("Score", &panel);
    auto& scoreText = score.AddComponent<TextRenderer>();
    scoreText.Text = "120";
    scoreText.FontSize = 60.f;

    OffscreenRenderer full(270, 480, sdltest::TestOptions());
    OffscreenRenderer partial(270, 480, sdltest::TestOptions());
    ASSERT_TRUE(full.IsValid() && partial.IsValid());
    // Only this renderer carries its picture from one draw to the next; the other stays in its
    // default mode and serves as the reference.
    partial.Renderer().SetKeepsPicture(true);

    // The empty first entry compares the starting picture. Moving the block also moves its label,
    // and the panel takes its score text along, so one edit can touch several things drawn.
    const std::function<void()> changes[] = {
        [] {},
        [&] { block.GetNode().LocalPosition.x += 0.37f; },
        [&] { block.GetNode().LocalPosition.y -= 2.9f; }, // half out of the board's clip
        [&] { text.Text = "16"; },
        [&] { under.SortingOrder = 4; }, // now over the block: same commands, another order
        [&] { ghost.GetNode().LocalRotation = 30.f; },
        [&] { ghost.Visible = false; },
        [&] { scoreText.Text = "1250"; },
        [&] { group.Alpha = 0.4f; },
        [&] { block.GetNode().SetActive(false); },
        [&] { panel.LocalPosition.y += 333.f; },
        [&] {
            world.GetCamera().Center = {0.5f, 0.f};
        },
    };
    bool keptApart = false;
    for (size_t step = 0; step < std::size(changes); ++step) {
        // The reference renderer skips these frames, as they matter only to the one that has to
        // notice that nothing moves.
        for (int still = 0; still < stillFrames; ++still) {
            partial.Draw(world);
        }
        // Read before the change is applied, because the draw that follows may alter what is kept
        // apart.
        const bool kept = partial.Renderer().LastLayerCommands() > 0;
        // Only the first step has a known history: exactly stillFrames draws of an untouched
        // scene. Later steps start with whatever the earlier draws have left settled, so they get
        // no exact expectation.
        if (step == 0) {
            // Before any change: the back goes apart once it has stood still long enough.
            EXPECT_EQ(kept, stillFrames > static_cast<int>(SdlRenderer::SETTLED_FRAMES)) << "kept at first";
        }
        keptApart = keptApart || kept;
        changes[step]();
        full.Draw(world);
        partial.Draw(world);
        int differing = 0;
        for (int y = 0; y < full.Height(); ++y) {
            for (int x = 0; x < full.Width(); ++x) {
                // Pixels must be equal without tolerance, so even one shade of difference from
                // blending twice or not at all is counted.
                differing += full.PixelAt(x, y) == partial.PixelAt(x, y) ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0) << "after change " << step;
    }
    // This must hold with 0 still frames too. There the only draws are those after each change, so
    // the parts that several changes in a row leave alone have to settle during the run.
    EXPECT_TRUE(keptApart) << "the back kept composed apart";
}

INSTANTIATE_TEST_SUITE_P(StillFrames, PartialRepaintTest, testing::Values(0, 2, 11, 40));

} // namespace
} // namespace engine
