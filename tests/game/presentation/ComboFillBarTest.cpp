/*
 * Checks the bar that shows how far a chain has come towards an upgrade: its two fill images, its
 * border particles and its visibility. A static Show call feeds the bar, and the tests then look
 * it up in the world. The full state and the particles are expected right after that call, whereas
 * the fill amounts are compared once the animation has run.
 */
#include "game/presentation/ComboFillBar.h"
#include "affirmations/AffirmationsTestSupport.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/Constants.h"

#include <gtest/gtest.h>

#include <string>

namespace tenfold {
namespace {

class ComboFillBarTest : public affirmtest::AffirmationsTest {
protected:
    // Returns null for several bars as well as for none, so the callers' check also catches a
    // second bar left by repeated Show calls.
    ComboFillBar* Bar() {
        const auto all = All<ComboFillBar>();
        return all.size() == 1 ? all.front() : nullptr;
    }
    bool AnyParticles(const ComboFillBar& bar) const {
        bool playing = false;
        for (const engine::ParticleEmitter* emitter : bar.BorderParticles) {
            playing = playing || emitter->IsPlaying();
        }
        return playing;
    }
};

TEST_F(ComboFillBarTest, EachFillImageReachesItsShareOfHalfTheBarAndTheBorderSparklesWhenFull) {
    struct Case {
        float Value;
        int MinBlocks;
        int StackToMerge;
        float Fill;
        bool Particles;
    };
    // Each image covers half the bar, so its fill is the value over the stack to merge, at most 1,
    // halved. A chain of 7 out of 10 gives 0.35, 6 out of 12 gives 0.25, and 16 out of 10 stops at
    // 0.5.
    const Case cases[] = {
        {0.f, 3, 10, 0.f, false},
        // Under the chain's minimum length the bar stays empty.
        {2.f, 3, 10, 0.f, false},
        {3.f, 3, 10, 0.15f, false},
        {7.f, 3, 10, 0.35f, false},
        {9.f, 3, 10, 0.45f, false},
        {10.f, 3, 10, 0.5f, true},
        {16.f, 3, 10, 0.5f, true},
        {4.f, 5, 10, 0.f, false},
        {6.f, 3, 12, 0.25f, false},
        {12.f, 3, 12, 0.5f, true},
        // Nothing needed to upgrade: any chain fills the bar, an empty one leaves it empty.
        {3.f, 3, 0, 0.5f, true},
        {0.f, 3, 0, 0.f, false},
        {0.f, 0, 0, 0.f, false},
    };
    Int stackToMerge{"TestStackToMerge", 10};
    Constants::Init(&stackToMerge);
    const engine::Color glow = engine::Color::Hex(0x3366CC);
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.Value) + ", minimum " + std::to_string(c.MinBlocks) +
                     ", full " + std::to_string(c.StackToMerge));
        minBlocks.Value = c.MinBlocks;
        stackToMerge.SetValue(c.StackToMerge);
        // Refresh comes after the new value is set, so that Show works with this case's number.
        Constants::Refresh();
        ComboFillBar::Show(c.Value, glow);
        ComboFillBar* bar = Bar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->IsFull(), c.Particles);
        EXPECT_EQ(AnyParticles(*bar), c.Particles);
        runner.Steps(Frames(ComboFillBar::FILL_DURATION));
        ASSERT_EQ(bar->FillImages.size(), 2u);
        for (const engine::Image* image : bar->FillImages) {
            EXPECT_NEAR(image->FillAmount, c.Fill, 1e-4f);
            EXPECT_EQ(image->Tint, glow);
        }
        EXPECT_EQ(bar->Group->Alpha, c.Fill > 0.f ? 1.f : 0.f) << "shown only while a chain fills it";
    }
    // Detaches the constants from the local stackToMerge before it goes out of scope.
    Constants::Init(nullptr);
}

TEST_F(ComboFillBarTest, AFullBarKeepsSparklingUntilTheChainFallsShortOrEnds) {
    ComboFillBar::Show(10.f, engine::Color::White());
    ComboFillBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    runner.RunFor(2.0); // several bursts long
    EXPECT_TRUE(AnyParticles(*bar));
    // A chain of 8 falls short of full, so the particles stop with this call and stay off.
    ComboFillBar::Show(8.f, engine::Color::White());
    EXPECT_FALSE(AnyParticles(*bar));
    runner.RunFor(1.0);
    EXPECT_FALSE(AnyParticles(*bar));
}

TEST(ComboFillBarRatio, FullIsTheStacksAnUpgradeTakesAndNothingDividesByZero) {
    EXPECT_FLOAT_EQ(ComboFillBar::FillRatio(5.f, 10), 0.5f);
    EXPECT_FLOAT_EQ(ComboFillBar::FillRatio(25.f, 10), 1.f);
    EXPECT_FLOAT_EQ(ComboFillBar::FillRatio(-3.f, 10), 0.f);
    // A threshold of zero or less counts as reached by a chain above 0, while a chain of 0 still
    // gives 0.
    EXPECT_FLOAT_EQ(ComboFillBar::FillRatio(1.f, 0), 1.f);
    EXPECT_FLOAT_EQ(ComboFillBar::FillRatio(0.f, 0), 0.f);
    EXPECT_FLOAT_EQ(ComboFillBar::FillRatio(4.f, -2), 1.f);
}

} // namespace
} // namespace tenfold
