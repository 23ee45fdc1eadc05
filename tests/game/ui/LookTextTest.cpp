// Canvas texts in the look's type: the heavy face from the heading step up, never under the readable size,
// and symbols the rounded face lacks left in the regular one.
#include "game/ui/LookText.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/config/Look.h"

#include <gtest/gtest.h>

#include <string>

namespace tenfold {
namespace {

TEST(LookText, WeightFollowsTheTypeScaleAndSymbolsStayRegular) {
    struct Case {
        float Size;
        const char* Text;
        engine::FontWeight Weight;
    };
    const Case cases[] = {
        {Look::Type::TITLE, "GAME OVER", engine::FontWeight::Bold},
        {Look::Type::HEADING, "1510", engine::FontWeight::Bold},
        {Look::Type::BODY, "Hold the board to look at it", engine::FontWeight::Regular},
        {Look::Type::CAPTION, "Tap here to cancel", engine::FontWeight::Regular},
        // The play triangle and the star are not in the rounded face.
        {Look::Type::TITLE, "x2 \u25B6 AD", engine::FontWeight::Regular},
        {Look::Type::DISPLAY, "\u2605", engine::FontWeight::Regular},
        // Accented letters are.
        {Look::Type::TITLE, "BRAVO, CAF\u00C9", engine::FontWeight::Bold},
    };
    engine::World world;
    for (const Case& c : cases) {
        auto& text = world.CreateNode("Text").AddComponent<engine::TextRenderer>();
        text.Text = c.Text;
        text.FontSize = c.Size;
        EXPECT_EQ(LookText::Apply(text).Weight, c.Weight) << c.Text << " at " << c.Size;
    }
}

TEST(LookText, ShrinksToThreeFifthsButNeverUnderTheReadableSizeNorAboveItsOwn) {
    EXPECT_FLOAT_EQ(LookText::MinSize(150.f), 90.f);
    EXPECT_FLOAT_EQ(LookText::MinSize(44.f), Look::Type::MIN_READABLE);
    EXPECT_FLOAT_EQ(LookText::MinSize(20.f), 20.f) << "a text set smaller does not grow";
}

TEST(LookText, AButtonLabelIsBoldAndAWeightSetBeforeIsKept) {
    engine::World world;
    auto& label = world.CreateNode("Label").AddComponent<engine::TextRenderer>();
    label.Text = "CONTINUE";
    label.FontSize = Look::Type::LABEL;
    EXPECT_EQ(LookText::Bold(label).Weight, engine::FontWeight::Bold);
    EXPECT_EQ(LookText::Apply(label).Weight, engine::FontWeight::Bold) << "Apply keeps a chosen weight";
    auto& box = LookText::Box(label, {300.f, 100.f}, engine::TextFitMode::Wrap);
    EXPECT_EQ(box.Fit, engine::TextFitMode::Wrap);
    EXPECT_FLOAT_EQ(box.FitBox.x, 300.f);
    EXPECT_FLOAT_EQ(box.MinFontSize, Look::Type::MIN_READABLE);
}

} // namespace
} // namespace tenfold
