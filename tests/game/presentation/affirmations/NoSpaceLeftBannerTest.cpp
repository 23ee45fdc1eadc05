/*
 * Checks the banner shown when no space is left, from its hidden creation through fade and punch
 * to its removal. Create builds it from the registered template, Show starts the sound and the
 * animation, and Hide removes it. The fixture supplies the template, the config and the clock, so
 * the tests set round numbers and read alpha and scale at chosen frames.
 */
#include "game/presentation/affirmations/NoSpaceLeftBanner.h"
#include "AffirmationsTestSupport.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tenfold {
namespace {

class NoSpaceLeftBannerTest : public affirmtest::AffirmationsTest {};

TEST_F(NoSpaceLeftBannerTest, TheBannerFadesInBelowTheBoardWithItsSoundThenPunches) {
    bannerConfig.ShowDuration = 0.5f;
    bannerConfig.ShowAlphaValue = 0.8f;
    bannerConfig.TextScaleFactor = 2.f;
    bannerConfig.ObjectScaleFactor = 0.2f;
    // A linear ease makes the halfway values easy to work out: a text shrinking from 2 to 1 in 0.5
    // s is at 1.5 after 0.25 s.
    bannerConfig.EaseType = engine::Ease::Linear;
    NoSpaceLeftBanner* banner = NoSpaceLeftBanner::Create(&world);
    ASSERT_NE(banner, nullptr);
    engine::Node& node = banner->GetNode();
    EXPECT_FALSE(node.ActiveSelf()) << "made hidden";
    EXPECT_EQ(node.WorldPosition().x, 0.f);
    EXPECT_EQ(node.WorldPosition().y, -4.5f);
    EXPECT_TRUE(sounds.Played.empty());

    banner->Show();
    EXPECT_TRUE(node.ActiveSelf());
    EXPECT_EQ(sounds.Played, std::vector<std::string>{"level fail banner"});
    ASSERT_EQ(banner->SpriteRenderers.size(), 2u);
    for (const engine::SpriteRenderer* sprite : banner->SpriteRenderers) {
        EXPECT_EQ(sprite->Tint.a, 0.f);
    }
    EXPECT_EQ(banner->Text->Tint.a, 0.f);
    EXPECT_EQ(banner->Text->GetNode().LocalScale.x, 2.f);

    runner.Steps(Frames(0.25));
    for (const engine::SpriteRenderer* sprite : banner->SpriteRenderers) {
        EXPECT_NEAR(sprite->Tint.a, 0.8f, 1e-4f) << "the sprites take half the show";
    }
    EXPECT_NEAR(banner->Text->GetNode().LocalScale.x, 1.5f, 1e-3f);
    EXPECT_EQ(node.LocalScale.x, 1.f) << "no punch while the text lands";

    // Subtracting the frames already run keeps the total at exactly Frames(0.5), however the
    // quarter second was rounded.
    runner.Steps(Frames(0.5) - Frames(0.25));
    EXPECT_FLOAT_EQ(banner->Text->GetNode().LocalScale.x, 1.f);
    // The punch starts and ends at scale 1, so checking the end alone would miss it. The largest
    // value over the next half second shows that it took place.
    float largest = 1.f;
    for (int frame = 0; frame < Frames(0.5); ++frame) {
        runner.Step();
        largest = std::max(largest, node.LocalScale.x);
    }
    EXPECT_GT(largest, 1.1f) << "the whole banner punches once the text has landed";
    EXPECT_FLOAT_EQ(node.LocalScale.x, 1.f);
    EXPECT_EQ(banner->Text->Tint.a, 1.f);
    EXPECT_TRUE(banner->IsShown());

    banner->Hide();
    // The banner is looked for after one more step, by which time its node has left the world.
    runner.Step();
    EXPECT_TRUE(All<NoSpaceLeftBanner>().empty());
}

// Covers both ways to get null: no world to build in, and a world without the registered template.
// The second needs the resources cleared and the effects bound again, as either alone would leave
// a template to be found.
TEST_F(NoSpaceLeftBannerTest, WithoutAWorldOrATemplateThereIsNoBanner) {
    EXPECT_EQ(NoSpaceLeftBanner::Create(nullptr), nullptr);
    engine::Resources::Clear();
    EffectsContext::Bind(&world, &mergeConfig); // the cached template goes with the binding
    EXPECT_EQ(NoSpaceLeftBanner::Create(&world), nullptr);
}

} // namespace
} // namespace tenfold
