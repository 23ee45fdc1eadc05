/*
 * Reports cleared lines through ComboStreakFactory::LinesCleared and follows what appears on
 * screen. A combo of 0 shows the "+points" text straight away, while a positive combo shows a
 * banner first and the points once the banner has hidden. The praise table decides whether the
 * points grow to the larger end scale. Both banners and points are fetched by what is currently
 * showing, so each case runs until the screen is empty before the next begins.
 */
#include "game/presentation/affirmations/TextAffirmations.h"
#include "AffirmationsTestSupport.h"
#include "game/presentation/affirmations/ComboStreak.h"
#include "game/presentation/affirmations/ComboStreakFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace tenfold {
namespace {

class TextAffirmationsTest : public affirmtest::AffirmationsTest {
protected:
    // Returns null for two or more instances as well as for none, so the null checks in the tests
    // also catch a duplicate.
    TextAffirmations* Shown() {
        const auto showing = Showing<TextAffirmations>();
        return showing.size() == 1 ? showing.front() : nullptr;
    }
};

TEST_F(TextAffirmationsTest, AMoveShowsItsPointsLargerWhenThePraiseTableHasAWordForThem) {
    struct Case {
        int Points;
        float EndScale;
    };
    // A table whose first word needs 100: the points of an everyday move stay at the usual size.
    scoreConfig.InfoList = {{100, "Wow"}, {200, ""}};
    textConfig.EndScale = 0.55f;
    // A row applies from its own threshold on: 99 misses the row at 100 and 100 meets it. 250
    // reaches the row at 200, whose word is empty, so it falls back to the usual size.
    const Case cases[] = {{30, 0.55f},
                          {99, 0.55f},
                          {100, TextAffirmations::PRAISED_END_SCALE},
                          {150, TextAffirmations::PRAISED_END_SCALE},
                          {250, 0.55f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("points " + std::to_string(c.Points));
        sounds.Played.clear();
        ComboStreakFactory::LinesCleared({0.f, 0.f, 10.f}, 0, c.Points);
        TextAffirmations* shown = Shown();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Text->Text, "+" + std::to_string(c.Points));
        EXPECT_EQ(shown->Text->Tint.a, 0.f);
        runner.Step();
        EXPECT_EQ(shown->Text->Tint.a, 1.f);
        EXPECT_EQ(sounds.Played, std::vector<std::string>{"affirmation"});
        // Growth starts on the step above, so a full enter duration from there lands on the end
        // scale.
        runner.Steps(Frames(textConfig.ScaleEnterDuration));
        EXPECT_NEAR(shown->GetNode().LocalScale.x, c.EndScale, 1e-4f);
        EXPECT_TRUE(Showing<ComboStreak>().empty()) << "no banner without a combo";
        // The text must be gone before the next case, as Shown() would return null with two on
        // screen.
        runner.RunFor(1.2);
        EXPECT_TRUE(Showing<TextAffirmations>().empty());
    }
}

TEST_F(TextAffirmationsTest, TheShippedTableMakesTheWholeMovesPointsLarge) {
    // Points of even the shortest chain (30) pass the table's first row, which counts blocks.
    ComboStreakFactory::LinesCleared({}, 0, 30);
    // The extra frame is the one on which the hidden text begins to scale.
    runner.Steps(Frames(textConfig.ScaleEnterDuration) + 1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_NEAR(Shown()->GetNode().LocalScale.x, TextAffirmations::PRAISED_END_SCALE, 1e-4f);
}

TEST_F(TextAffirmationsTest, TheComboBannerShowsTheCombosDigitsThenHandsOverToThePoints) {
    struct Case {
        int Combo;
        std::vector<std::string> Digits;
        bool Particles;
    };
    // A combo of 1 still brings up the banner, but with no digits and no particles.
    const Case cases[] = {
        {1, {}, false},
        {7, {"7"}, true},
        {12, {"1", "2"}, true},
        {305, {"3", "0", "5"}, true},
        // More digits than slots: the slots show the first ones.
        {4096, {"4", "0", "9"}, true},
    };
    const float popped = comboConfig.ComboShowDuration;
    // The banner lives through four phases in a row: pop in, hold, number and hide. The points
    // appear only after their sum.
    const float whole = popped + comboConfig.AnimationHoldDuration + comboConfig.NumberShowDuration +
                        comboConfig.ComboHideDuration;
    for (const Case& c : cases) {
        SCOPED_TRACE("combo " + std::to_string(c.Combo));
        ComboStreakFactory::LinesCleared({5.f, 0.f, 0.f}, c.Combo, 120);
        const auto banners = Showing<ComboStreak>();
        ASSERT_EQ(banners.size(), 1u);
        const ComboStreak& banner = *banners.front();
        EXPECT_FLOAT_EQ(banner.GetNode().WorldPosition().x, comboConfig.MaxBounds.x);
        std::vector<std::string> digits;
        // Unused slots stay in the list but are switched off, so the digits are read from the
        // active ones in slot order. For 4096 the three slots give 4, 0 and 9.
        for (const engine::TextRenderer* slot : banner.NumberImages) {
            if (slot->GetNode().ActiveSelf()) {
                digits.push_back(slot->Text);
            }
        }
        EXPECT_EQ(digits, c.Digits);
        EXPECT_TRUE(Showing<TextAffirmations>().empty()) << "the points wait for the banner";

        runner.Steps(Frames(popped) + 1);
        EXPECT_EQ(banner.ParticlesObject->ActiveSelf(), c.Particles);
        // Together with the steps above this makes Frames(whole) + 1, one frame past the end of
        // the banner, when the points have just taken over.
        runner.Steps(Frames(whole) - Frames(popped));
        EXPECT_FALSE(banner.GetNode().ActiveSelf());
        EXPECT_FALSE(banner.ParticlesObject->ActiveSelf());
        const auto points = Showing<TextAffirmations>();
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points.front()->Text->Text, "+120");
        // The position is limited twice, by the banner's bounds and then by the text's, so the
        // smaller maximum wins. The text's offset is added last and may carry it past that limit.
        EXPECT_FLOAT_EQ(points.front()->GetNode().WorldPosition().x,
                        std::min(comboConfig.MaxBounds.x, textConfig.MaxBounds.x) + textConfig.Offset.x);
        // Lets the points finish, so that the next case finds none while its banner is up.
        runner.RunFor(1.5);
    }
    // One banner served every combo: each went back to the pool.
    EXPECT_EQ(All<ComboStreak>().size(), 1u);
}

TEST(ComboStreakSprites, ADigitTakesItsOwnSpriteClampedToTheSpritesThereAre) {
    EXPECT_EQ(ComboStreak::SpriteIndex(7, 10), 7u);
    // With five sprites the last index is 4, so digit 9 takes that one.
    EXPECT_EQ(ComboStreak::SpriteIndex(9, 5), 4u);
    EXPECT_EQ(ComboStreak::SpriteIndex(-1, 10), 0u);
    // An empty sprite list also yields 0 and not -1, so the result is no valid index unless there
    // is at least one sprite.
    EXPECT_EQ(ComboStreak::SpriteIndex(3, 0), 0u);
}

} // namespace
} // namespace tenfold
