// The block palette as a player sees it: every number's digit reads on its face, the numbers one level can
// show never look alike, and numbers a lap of hues apart carry different second cues.
#include "game/config/BlockPalette.h"
#include "game/config/Look.h"
#include "game/core/Constants.h"
#include "game/gameplay/LevelSpawnResponse.h"
#include "game/util/ColorContrast.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace tenfold {
namespace {

// CIE L*a*b* distance (1976): about 2.3 is the smallest difference an eye notices side by side.
std::array<float, 3> Lab(engine::Color c) {
    // Undoes the sRGB gamma, because the weights below apply to linear light. Values up to 0.04045
    // lie on the straight part of the curve; above it 0.5 becomes (0.555 / 1.055)^2.4, about
    // 0.214.
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    const float r = linear(c.r);
    const float g = linear(c.g);
    const float b = linear(c.b);
    // X and Z are divided by the D65 white point and the Y weights add up to 1, so pure white
    // gives about 1 in all three.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    // Near black the cube root gets too steep, so a straight line takes over. At 0 it gives 16 /
    // 116, which makes the lightness of black come out as 0.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116.f; };
    return {116.f * f(y) - 16.f, 500.f * (f(x) - f(y)), 200.f * (f(y) - f(z))};
}

// Straight-line distance in Lab, so the order of the two colours does not matter and equal colours
// give 0.
float DeltaE(engine::Color a, engine::Color b) {
    const auto la = Lab(a);
    const auto lb = Lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// Two faces a player tells apart at a glance on one board.
constexpr float MIN_DELTA_E_ON_ONE_BOARD = 12.f;

TEST(BlockPaletteLook, EveryNumberUpToTheHighestReachableHasItsOwnEntry) {
    const BlockColorConfig config = MakeBlockColorConfig();
    ASSERT_EQ(static_cast<int>(config.BlockInfos.size()), Constants::MaxNumber);
    // The highest target any level sets is the top of the table: nothing wraps.
    int highestTarget = 0;
    // Equality is checked below because a top target under the table size would leave entries that
    // no scanned level reaches, and one over it would ask for a number without an entry.
    for (int level = 1; level <= 200; ++level) {
        highestTarget = std::max(highestTarget, LevelSpawnResponse::FromRequest({level}).TargetNumber);
    }
    EXPECT_EQ(highestTarget, static_cast<int>(config.BlockInfos.size()));
}

TEST(BlockPaletteLook, EveryDigitReadsOnItsFaceAtWcagAA) {
    const BlockColorConfig config = MakeBlockColorConfig();
    for (size_t i = 0; i < config.BlockInfos.size(); ++i) {
        const BlockStyleInfo& style = config.BlockInfos[i];
        const float ratio = ColorContrast::Ratio(style.DigitColor, style.BlockColor);
        EXPECT_GE(ratio, Look::Block::MIN_DIGIT_CONTRAST) << "number " << i + 1 << ": " << ratio << ":1";
    }
    // The short-listed styles are a separate table, so the loop above does not cover them.
    for (size_t i = 0; i < config._shortListedStyles.size(); ++i) {
        const BlockStyleInfo& style = config._shortListedStyles[i];
        EXPECT_GE(ColorContrast::Ratio(style.DigitColor, style.BlockColor), Look::Block::MIN_DIGIT_CONTRAST)
            << "goal kind " << i;
    }
}

TEST(BlockPaletteLook, ContrastRatioMatchesWcagReferenceValues) {
    struct Case {
        unsigned a;
        unsigned b;
        float ratio;
    };
    // The ratio is (lighter + 0.05) / (darker + 0.05): white on black is 1.05 / 0.05 = 21, red on
    // black 0.2626 / 0.05 = 5.25. Some pairs put the lighter colour first and some the darker, so
    // the result must not depend on the order.
    const Case cases[] = {{0xFFFFFF, 0x000000, 21.f},
                          {0xFFFFFF, 0xFFFFFF, 1.f},
                          {0x777777, 0xFFFFFF, 4.48f},
                          {0x0000FF, 0xFFFFFF, 8.59f},
                          {0xFF0000, 0x000000, 5.25f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ColorContrast::Ratio(engine::Color::Hex(c.a), engine::Color::Hex(c.b)), c.ratio, 0.01f)
            << std::hex << c.a << " on " << c.b;
    }
}

TEST(BlockPaletteLook, NoTwoNumbersOneLevelCanShowLookAlike) {
    const BlockColorConfig config = MakeBlockColorConfig();
    // The loop has no bound of its own. It ends after the first level whose target reaches
    // MaxNumber, once the pairs of that level have been checked too.
    for (int level = 1;; ++level) {
        const LevelSpawnResponse response = LevelSpawnResponse::FromRequest({level});
        // A level shows numbers from its lowest index up to its target.
        for (int a = response.MinIndex; a < response.TargetNumber; ++a) {
            // Starting at a + 1 takes a pair once. Indexes are one below the numbers, so a level
            // with lowest index 0 and target 6 compares indexes 0 to 5, which is 15 pairs.
            for (int b = a + 1; b < response.TargetNumber; ++b) {
                const float distance =
                    DeltaE(config.GetStyleForIndex(a).BlockColor, config.GetStyleForIndex(b).BlockColor);
                EXPECT_GE(distance, MIN_DELTA_E_ON_ONE_BOARD)
                    << "level " << level << ": numbers " << a + 1 << " and " << b + 1;
            }
        }
        if (response.TargetNumber >= Constants::MaxNumber) {
            break;
        }
    }
}

TEST(BlockPaletteLook, NumbersALapOfHuesApartCarryDifferentSecondCues) {
    const BlockColorConfig config = MakeBlockColorConfig();
    const int count = static_cast<int>(config.BlockInfos.size());
    for (int i = 0; i < count; ++i) {
        const BlockStyleInfo& style = config.BlockInfos[static_cast<size_t>(i)];
        const bool cued = style.CueRing > 0 || style.CueDots;
        // Checked both ways: a cue on index 11 fails just as a missing one on index 12 does.
        EXPECT_EQ(cued, i >= 12) << "number " << i + 1 << ": only the first lap of hues goes without a cue";
        // Index 3 is compared with 15, 27 and so on. Going through all later laps, not just the
        // next, catches a cue that comes back two laps on.
        for (int j = i + 12; j < count; j += 12) {
            const BlockStyleInfo& other = config.BlockInfos[static_cast<size_t>(j)];
            EXPECT_TRUE(style.CueRing != other.CueRing || style.CueDots != other.CueDots)
                << "numbers " << i + 1 << " and " << j + 1 << " share a hue and a cue";
        }
    }
}

} // namespace
} // namespace tenfold
