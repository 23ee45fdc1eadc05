/*
 * Checks the small number shown over a block that tells how many stacks it will have after an
 * upgrade. Create makes one shared preview on first use, then moves, fills, shows or hides that
 * same one on later calls, and Hide switches it off. The tests look it up in the world after each
 * call, which also proves that no second one was made.
 */
#include "game/presentation/NumberAffirmation.h"
#include "affirmations/AffirmationsTestSupport.h"
#include "game/core/Constants.h"

#include <gtest/gtest.h>

#include <string>

namespace tenfold {
namespace {

class NumberAffirmationTest : public affirmtest::AffirmationsTest {
protected:
    // Returns null both when there is no preview and when there are several, so a non-null result
    // means exactly one.
    NumberAffirmation* Preview() {
        const auto all = All<NumberAffirmation>();
        return all.size() == 1 ? all.front() : nullptr;
    }
};

// The text is one more than the bonus kept: 10 stacks keep 1 and show +2, 16 keep 5 and show +6.
// The count of 0 comes first to show that the preview is made even when it stays hidden, and the
// closing 9 after 40 that a visible one is hidden again.
TEST_F(NumberAffirmationTest, ThePreviewShowsTheStacksTheUpgradedBlockWillHaveFromTenStacksOn) {
    struct Case {
        int Count;
        const char* Text; // empty: hidden
    };
    // The constants' growth table: 10-11 stacks keep 1 bonus, 12-13 two, 14 three, 15 four, 16 and up five.
    const Case cases[] = {{0, ""},    {9, ""},    {10, "+2"}, {11, "+2"}, {12, "+3"}, {13, "+3"},
                          {14, "+4"}, {15, "+5"}, {16, "+6"}, {40, "+6"}, {9, ""}};
    const engine::Vec3 block{1.f, -1.f, 0.f};
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.Count));
        NumberAffirmation::Create(block, c.Count);
        NumberAffirmation* preview = Preview();
        ASSERT_NE(preview, nullptr) << "one shared preview, made on first use";
        const bool shown = std::string(c.Text).size() > 0;
        EXPECT_EQ(preview->GetNode().ActiveSelf(), shown);
        if (shown) {
            EXPECT_EQ(preview->Text->Text, c.Text);
            EXPECT_EQ(preview->Text->FontSize, textConfig.NumberAffirmationFontSize);
            const engine::Vec3 at = preview->GetNode().WorldPosition();
            EXPECT_FLOAT_EQ(at.x, block.x + textConfig.NumberAffirmationOffset.x);
            EXPECT_FLOAT_EQ(at.y, block.y + textConfig.NumberAffirmationOffset.y);
        }
    }
}

TEST_F(NumberAffirmationTest, HideHidesTheSharedPreviewAndIsHarmlessBeforeOneExists) {
    NumberAffirmation::Hide();
    EXPECT_TRUE(All<NumberAffirmation>().empty()) << "hiding makes nothing";
    NumberAffirmation::Create({}, 12);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_TRUE(Preview()->GetNode().ActiveSelf());
    NumberAffirmation::Hide();
    EXPECT_FALSE(Preview()->GetNode().ActiveSelf());
    NumberAffirmation::Create({}, 10);
    EXPECT_TRUE(Preview()->GetNode().ActiveSelf());
}

// Raises the stacks an upgrade takes to 12. A count of 11, which shows +2 in the first test, must
// now stay hidden, and 12 becomes the first to show.
TEST_F(NumberAffirmationTest, TheThresholdFollowsTheStacksAnUpgradeTakes) {
    Int stackToMerge{"TestStackToMerge", 12};
    // The constants are pointed at a local here, so they are set back to null at the end of the
    // test.
    Constants::Init(&stackToMerge);
    NumberAffirmation::Create({}, 11);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_FALSE(Preview()->GetNode().ActiveSelf());
    NumberAffirmation::Create({}, 12);
    EXPECT_TRUE(Preview()->GetNode().ActiveSelf());
    Constants::Init(nullptr);
}

} // namespace
} // namespace tenfold
