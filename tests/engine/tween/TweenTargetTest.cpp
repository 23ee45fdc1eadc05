/*
 * Checks that tweens on the colour, alpha and fill of render and UI components write the right
 * property and leave the others alone. Each tween is linear and lasts 0.5 s, so it is read at
 * frame 15 for the midpoint and at frame 30 for the end. Midpoints are compared within NEAR, ends
 * exactly.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/TweenTestSupport.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

using tweentest::NEAR;

class TweenTargetTest : public tweentest::TweenFixture {};

TEST_F(TweenTargetTest, FadeChangesOnlyTheAlphaOfEachKindOfTarget) {
    struct Case {
        const char* name;
        // Makes the target with a colour, starts the fade to 0 and returns a reader of (alpha, red).
        std::function<std::function<std::pair<float, float>()>(Node&)> start;
    };
    const Case cases[] = {
        {"sprite",
         [](Node& node) {
             auto& sprite = node.AddComponent<SpriteRenderer>();
             sprite.Tint = Color(0.3f, 0.2f, 0.1f, 1.f);
             Tweens::Fade(sprite, 0.f, 0.5f).SetEase(Ease::Linear);
             // The closure outlives the local name but refers to the component itself, so it reads
             // the live tint after this function has returned.
             return [&sprite] { return std::pair(sprite.Tint.a, sprite.Tint.r); };
         }},
        {"text",
         [](Node& node) {
             auto& text = node.AddComponent<TextRenderer>();
             text.Tint = Color(0.3f, 0.2f, 0.1f, 1.f);
             Tweens::Fade(text, 0.f, 0.5f).SetEase(Ease::Linear);
             return [&text] { return std::pair(text.Tint.a, text.Tint.r); };
         }},
        {"image",
         [](Node& node) {
             auto& image = node.AddComponent<Image>();
             image.Tint = Color(0.3f, 0.2f, 0.1f, 1.f);
             Tweens::Fade(image, 0.f, 0.5f).SetEase(Ease::Linear);
             return [&image] { return std::pair(image.Tint.a, image.Tint.r); };
         }},
        {"canvas group",
         [](Node& node) {
             auto& group = node.AddComponent<CanvasGroup>();
             Tweens::Fade(group, 0.f, 0.5f).SetEase(Ease::Linear);
             // Only Alpha is read from the group; the constant 0.3 lets it pass the red check
             // shared by the cases.
             return [&group] { return std::pair(group.Alpha, 0.3f); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A node for each case keeps the targets apart, while the world and its frame count run
        // on.
        Node& node = _world.CreateNode(c.name);
        const auto read = c.start(node);
        _runner.Steps(15);
        EXPECT_NEAR(read().first, 0.5f, NEAR);
        EXPECT_EQ(read().second, 0.3f);
        _runner.Steps(15);
        EXPECT_EQ(read().first, 0.f);
        EXPECT_EQ(read().second, 0.3f);
    }
}

TEST_F(TweenTargetTest, TintAndFillReachTheirEnds) {
    auto& sprite = _node.AddComponent<SpriteRenderer>();
    auto& image = _node.AddComponent<Image>();
    image.FillAmount = 0.f;
    Tweens::Tint(sprite, Color(0.f, 1.f, 0.f, 0.5f), 0.5f).SetEase(Ease::Linear);
    Tweens::Fill(image, 1.f, 0.5f).SetEase(Ease::Linear);
    _runner.Steps(15);
    // Halfway from white, red is (1 + 0) / 2 = 0.5 and alpha is (1 + 0.5) / 2 = 0.75.
    EXPECT_NEAR(sprite.Tint.r, 0.5f, NEAR);
    EXPECT_NEAR(sprite.Tint.a, 0.75f, NEAR);
    EXPECT_NEAR(image.FillAmount, 0.5f, NEAR);
    _runner.Steps(15);
    EXPECT_EQ(sprite.Tint, Color(0.f, 1.f, 0.f, 0.5f));
    EXPECT_EQ(image.FillAmount, 1.f);
}

} // namespace
} // namespace engine
