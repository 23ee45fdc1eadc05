/*
 * Checks the lookup of block styles by index and the palette that fills the table. The lookup
 * wraps round the table, so the palette has to work as a ring: its colours differ from one
 * another, and neighbours, including last and first, differ clearly in lightness.
 */
#include "game/board/BlockColorConfig.h"
#include "game/config/BlockPalette.h"

#include <gtest/gtest.h>

namespace tenfold {
namespace {

// The weights add up to 1, so black gives 0 and white gives 1, and the 0.2 required below is a
// fifth of the full range.
float Luminance(engine::Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

TEST(BlockColorConfig, IndexesWrapRoundTheTable) {
    const BlockColorConfig config = MakeBlockColorConfig();
    const int size = static_cast<int>(config.BlockInfos.size());
    EXPECT_EQ(config.GetStyleForIndex(size).BlockColor, config.GetStyleForIndex(0).BlockColor);
    EXPECT_EQ(config.GetStyleForIndex(size + 3).BlockColor, config.GetStyleForIndex(3).BlockColor);
}

TEST(BlockColorConfig, EmptyTableGivesPlainStyle) {
    // With no entries there is no size to wrap by, so plain white and an empty sprite name are
    // returned instead.
    const BlockColorConfig config;
    EXPECT_EQ(config.GetStyleForIndex(5).BlockColor, engine::Color::White());
    EXPECT_EQ(config.GetSpriteForIndex(0), "");
}

TEST(BlockPalette, HasTwelveDistinctColoursAndFiveGoalStyles) {
    const BlockColorConfig config = MakeBlockColorConfig();
    ASSERT_GE(config.BlockInfos.size(), 12u);
    EXPECT_EQ(config._shortListedStyles.size(), 5u);
    for (size_t i = 0; i < config.BlockInfos.size(); ++i) {
        // Starting at i + 1 compares each pair once and never an entry with itself.
        for (size_t j = i + 1; j < config.BlockInfos.size(); ++j) {
            EXPECT_NE(config.BlockInfos[i].BlockColor, config.BlockInfos[j].BlockColor) << i << " vs " << j;
        }
    }
}

TEST(BlockPalette, NeighbouringNumbersDifferInLightness) {
    const BlockColorConfig config = MakeBlockColorConfig();
    const int size = static_cast<int>(config.BlockInfos.size());
    // Including the wrap from the last entry back to the first.
    for (int i = 0; i < size; ++i) {
        const float a = Luminance(config.GetStyleForIndex(i).BlockColor);
        const float b = Luminance(config.GetStyleForIndex(i + 1).BlockColor);
        // Index 0 is shown as number 1, hence the added 1 in the message.
        EXPECT_GT(std::abs(a - b), 0.2f) << "numbers " << i + 1 << " and " << i + 2;
    }
}

} // namespace
} // namespace tenfold
