/*
 * Collects a small world, one sprite with a text child, into a draw list and checks that the
 * list's fingerprint stays the same while nothing changes and differs after each visible edit. The
 * edits run one after another on the same world, so each is compared with the state left by the
 * one before it.
 */
#include "engine/backend/sdl/SceneCollector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// The loop redraws only when the fingerprint moves, so every visible change must move it.
TEST(DrawListTest, TheFingerprintChangesWithWhatIsShownAndOnlyThen) {
    World world;
    Node& node = world.CreateNode("Block");
    auto& sprite = node.AddComponent<SpriteRenderer>();
    Node& label = world.CreateNode("Label", &node);
    auto& text = label.AddComponent<TextRenderer>();
    text.Text = "2";

    SceneCollector collector;
    DrawList list;
    const auto fingerprint = [&] {
        collector.Collect(world, list);
        return list.Fingerprint();
    };
    const uint64_t base = fingerprint();
    EXPECT_EQ(fingerprint(), base);

    // The order matters: the entry that assigns one placement must run before those that index
    // Glyphs[0], and the label is switched off only after the edits to its text.
    const std::function<void()> changes[] = {
        [&] { node.LocalPosition.x = 0.01f; },
        [&] { node.LocalRotation = 1.f; },
        [&] { sprite.Tint.g = 0.5f; },
        [&] { sprite.SortingOrder = 3; },
        [&] { text.Text = "4"; },
        [&] { text.Glyphs.assign(1, GlyphPlacement{}); },
        [&] { text.Glyphs[0].Offset.y = 0.1f; },
        [&] { text.Glyphs[0].Rotation = 5.f; },
        [&] { label.SetActive(false); },
        [&] {
            world.GetCamera().Center = {0.f, 1.f};
        },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(testing::Message() << "change " << i);
        const uint64_t before = fingerprint();
        changes[i]();
        EXPECT_NE(fingerprint(), before);
    }
}

} // namespace
} // namespace engine
