// Texts meet their boxes: a long line shrinks, a longer one wraps, and none goes below its smallest size.
#include "engine/render/TextFit.h"

#include "engine/render/EstimatedTextMeasure.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Its exact advances are estimates, so the tests below compare widths with the box or with each
// other, not with fixed numbers.
const EstimatedTextMeasure MEASURE;

TEST(TextFit, ShortTextKeepsItsSizeAndLongTextShrinksIntoItsBox) {
    const FittedText shortText =
        TextFit::Fit("GOAL", 96.f, false, {800.f, 200.f}, TextFitMode::Shrink, 32.f, MEASURE);
    EXPECT_EQ(shortText.Size, 96.f);
    EXPECT_TRUE(shortText.Fits);
    // Same size, box and mode as the short text, so only the length differs. Shrink may change the
    // size but must not insert line breaks, hence the check that the text comes back unchanged.
    const FittedText longText =
        TextFit::Fit("CONGRATULATIONS!", 96.f, false, {800.f, 200.f}, TextFitMode::Shrink, 32.f, MEASURE);
    EXPECT_LT(longText.Size, 96.f);
    EXPECT_TRUE(longText.Fits);
    EXPECT_LE(longText.Width, 800.f);
    EXPECT_EQ(longText.Text, "CONGRATULATIONS!");
}

TEST(TextFit, WrapBreaksAtSpacesBeforeShrinking) {
    const FittedText fitted = TextFit::Fit("Tap a block to smash it", 56.f, false, {420.f, 200.f},
                                           TextFitMode::Wrap, 32.f, MEASURE);
    EXPECT_TRUE(fitted.Fits) << fitted.Text;
    EXPECT_NE(fitted.Text.find('\n'), std::string::npos);
    EXPECT_EQ(fitted.Size, 56.f) << "two lines at full size fit, so nothing shrinks";
    EXPECT_LE(fitted.Width, 420.f);
}

TEST(TextFit, NeverGoesBelowTheSmallestSizeAndSaysWhenItStillOverflows) {
    // Thirteen characters in a box 100 wide leave under 8 units each, far too little at size 32.
    // Fit then stops at the smallest size and reports the overflow through Fits.
    const FittedText fitted =
        TextFit::Fit("Reward earned", 96.f, false, {100.f, 40.f}, TextFitMode::Shrink, 32.f, MEASURE);
    EXPECT_EQ(fitted.Size, 32.f);
    EXPECT_FALSE(fitted.Fits);
}

TEST(TextFit, NoBoxOrNoModeLeavesTheTextAsWritten) {
    for (const TextFitMode mode : {TextFitMode::None, TextFitMode::Wrap}) {
        // Each mode gets the box that would show a mistake: None a box far too small for the text,
        // Wrap a box without any extent.
        const Vec2 box = mode == TextFitMode::None ? Vec2{10.f, 10.f} : Vec2{0.f, 0.f};
        const FittedText fitted = TextFit::Fit("a long line of text", 50.f, false, box, mode, 10.f, MEASURE);
        EXPECT_EQ(fitted.Size, 50.f);
        EXPECT_EQ(fitted.Text, "a long line of text");
    }
}

TEST(TextFit, RichTextTagsAreNotMeasured) {
    // The tag asks for size 50 while the call passes 40, so equal widths show that neither the
    // tag's characters nor its size count.
    EXPECT_FLOAT_EQ(TextFit::Width("<size=50>ab</size>", 40.f, false, MEASURE),
                    TextFit::Width("ab", 40.f, false, MEASURE));
}

} // namespace
} // namespace engine
