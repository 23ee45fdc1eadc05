/*
 * Checks the easing curves by value: exact ends, hand-worked points inside, how far a curve may
 * leave [0, 1], and the lookup between curves and their names. Two tests walk the whole enum by
 * number up to EASE_COUNT, so they take in a new curve once the count includes it. The other two
 * list the curves they examine.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine {
namespace {

// Needs the enumerators to run from 0 to EASE_COUNT - 1 without gaps.
Ease EaseAt(int index) {
    return static_cast<Ease>(index);
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < EASE_COUNT; ++i) {
        const Ease ease = EaseAt(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        // Exact equality, so that an eased value starts and lands on its end values without a
        // rounding remainder.
        EXPECT_EQ(ApplyEase(ease, 0.f), 0.f);
        EXPECT_EQ(ApplyEase(ease, 1.f), 1.f);
        // Outside [0, 1] the ends hold.
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.f);
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.f);
        // Close to the ends every curve is close to them: no jump at either end (Circ is the steepest).
        EXPECT_NEAR(ApplyEase(ease, 1e-6f), 0.f, 2e-3f);
        // A circular arc leaves its steep end like sqrt(2d); for d = 1e-6 that is about 1.4e-3,
        // just inside the tolerance.
        EXPECT_NEAR(ApplyEase(ease, 1.f - 1e-6f), 1.f, 2e-3f);
    }
}

TEST(EaseTest, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const float s = 1.70158f;
    // Inputs are picked for results that can be worked by hand: InCirc at 0.6 is 1 - sqrt(1 -
    // 0.36) = 0.2, and InOutQuad at 0.25 is 2 * 0.0625 = 0.125. In curves mirror their Out
    // partners, so InBounce's 0.234375 is 1 - 0.765625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1.f - 0.03125f},
        {Ease::InSine, 0.5f, 1.f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 1.f - 0.03125f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InBack, 0.5f, 0.25f * ((s + 1.f) * 0.5f - s)},
        {Ease::OutBack, 0.5f, 1.f + 0.25f * (s - (s + 1.f) * 0.5f)},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(EaseTest, BackAndElasticLeaveTheUnitRangeAndOthersDoNot) {
    const auto range = [](Ease ease) {
        // Starting at 0 and 1 means a curve that stays inside the unit range returns exactly that
        // pair.
        float low = 0.f;
        float high = 1.f;
        for (int k = 0; k <= 1000; ++k) {
            const float value = ApplyEase(ease, static_cast<float>(k) / 1000.f);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        return std::pair(low, high);
    };
    // InBack dips to about -0.1 and OutBack mirrors it to about 1.1, so the bounds leave a little
    // room for sampling.
    EXPECT_LT(range(Ease::InBack).first, -0.09f);
    EXPECT_GT(range(Ease::OutBack).second, 1.09f);
    EXPECT_LT(range(Ease::InOutBack).first, -0.09f);
    EXPECT_GT(range(Ease::OutElastic).second, 1.3f);
    for (Ease ease : {Ease::InOutQuad, Ease::OutCubic, Ease::InOutSine, Ease::OutBounce, Ease::InOutCirc}) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        const auto [low, high] = range(ease);
        EXPECT_GE(low, -1e-6f);
        EXPECT_LE(high, 1.f + 1e-6f);
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int i = 0; i < EASE_COUNT; ++i) {
        const Ease ease = EaseAt(i);
        // Also fails if two curves share a name, since the lookup can return only one of them.
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << EaseName(ease);
    }
    EXPECT_EQ(EaseFromName("OutBounce"), Ease::OutBounce);
    EXPECT_EQ(EaseFromName("outbounce"), Ease::OutBounce);
    EXPECT_EQ(EaseFromName("INOUTQUAD"), Ease::InOutQuad);
    // Letter case is ignored, but the whole name must match: cut short, padded, prefixed or
    // hyphenated forms give no value.
    for (const char* bad : {"", "Bounce", "OutBounc", "OutBounce ", "EaseOutBounce", "In-Quad"}) {
        EXPECT_EQ(EaseFromName(bad), std::nullopt) << '"' << bad << '"';
    }
}

} // namespace
} // namespace engine
