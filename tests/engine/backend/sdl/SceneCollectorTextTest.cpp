// What the collector makes of a text: its weight (world numbers bold, canvas texts regular unless asked) and
// its fit, measured once and kept while nothing about the text changes.
#include "engine/backend/sdl/DrawList.h"
#include "engine/backend/sdl/SceneCollector.h"
#include "engine/render/EstimatedTextMeasure.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
namespace {

// The estimate, counting how often it is asked.
class CountingMeasure : public ITextMeasure {
public:
    float Advance(char32_t character, float size, bool bold) const override {
        ++Calls;
        return _estimate.Advance(character, size, bold);
    }
    // Mutable because Advance is const in the interface and still has to count.
    mutable int Calls = 0;

private:
    EstimatedTextMeasure _estimate;
};

class SceneCollectorTextTest : public ::testing::Test {
protected:
    // Done in the body, when _measure, declared after _world, has been built as well.
    SceneCollectorTextTest() { _world.SetTextMeasure(&_measure); }

    // Without a canvas the parent stays null and the text becomes a world text at the root. Each
    // call adds another text, and with canvas another canvas, while Collect below expects exactly
    // one command, so call it once in a test.
    TextRenderer& AddText(bool onCanvas, const std::string& content) {
        Node* parent = nullptr;
        if (onCanvas) {
            parent = &_world.CreateNode("Canvas");
            parent->AddComponent<Canvas>();
        }
        auto& text = _world.CreateNode("Text", parent).AddComponent<TextRenderer>();
        text.Text = content;
        text.FontSize = 60.f;
        return text;
    }
    // Returns a reference into _list. A test that collects again and still needs the earlier
    // result has to copy the command, as the refit test does.
    const DrawCommand& Collect() {
        _collector.Collect(_world, _list);
        EXPECT_EQ(_list.Commands.size(), 1u);
        return _list.Commands.front();
    }

    World _world;
    CountingMeasure _measure;
    SceneCollector _collector;
    DrawList _list;
};

TEST_F(SceneCollectorTextTest, WorldTextIsBoldCanvasTextRegularAndAWeightSaysOtherwise) {
    struct Case {
        bool OnCanvas;
        FontWeight Weight;
        bool Bold;
    };
    const Case cases[] = {
        {false, FontWeight::Auto, true},    {true, FontWeight::Auto, false},
        {true, FontWeight::Bold, true},     {false, FontWeight::Regular, false},
        {true, FontWeight::Regular, false},
    };
    // Every case gets its own world and list, so that a single command comes out and no earlier
    // text or canvas has a say in the weight.
    for (const Case& c : cases) {
        World world;
        SceneCollector collector;
        DrawList list;
        Node* parent = nullptr;
        if (c.OnCanvas) {
            parent = &world.CreateNode("Canvas");
            parent->AddComponent<Canvas>();
        }
        auto& text = world.CreateNode("Text", parent).AddComponent<TextRenderer>();
        text.Text = "12";
        text.Weight = c.Weight;
        collector.Collect(world, list);
        ASSERT_EQ(list.Commands.size(), 1u);
        EXPECT_EQ(list.Commands[0].Bold, c.Bold) << "canvas " << c.OnCanvas << ", weight " << int(c.Weight);
    }
}

TEST_F(SceneCollectorTextTest, AnUnchangedFittedTextIsMeasuredOnceAndAnyChangeRefitsIt) {
    TextRenderer& text = AddText(true, "CONGRATULATIONS!");
    text.FitBox = {400.f, 0.f};
    text.Fit = TextFitMode::Shrink;
    text.MinFontSize = 20.f;
    // A copy, since the later calls of Collect write to the same list.
    const DrawCommand first = Collect();
    EXPECT_LT(first.FontSize, 60.f) << "it shrinks into its box";
    // Proves that the collector asks this measure at all; without it the equal counts below would
    // also hold for a counter nobody calls.
    EXPECT_GT(_measure.Calls, 0);

    for (int frame = 0; frame < 3; ++frame) {
        // The count is taken anew in each round, so a failure names the frame that measured again.
        const int before = _measure.Calls;
        const DrawCommand again = Collect();
        EXPECT_EQ(_measure.Calls, before) << "frame " << frame << " measured an unchanged text";
        EXPECT_EQ(again.FontSize, first.FontSize);
        EXPECT_EQ(again.Name, first.Name);
    }

    // The changes add up: each one is applied on top of those before it, so the weight is changed
    // on a text that already wraps at size 50 in a box 300 wide. Each entry has to set a value
    // different from the current one, or there is nothing to refit and its check fails. A new
    // field that affects the fit belongs in this list.
    const std::function<void()> changes[] = {
        [&] { text.Text = "WELL DONE, REALLY!"; },
        [&] { text.FontSize = 50.f; },
        [&] { text.FitBox.x = 300.f; },
        [&] { text.Fit = TextFitMode::Wrap; },
        [&] { text.MinFontSize = 30.f; },
        [&] { text.Weight = FontWeight::Bold; },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        // Read after the change and before Collect, so that only the measuring done by this
        // collection counts.
        const int before = _measure.Calls;
        Collect();
        EXPECT_GT(_measure.Calls, before) << "change " << i << " was answered from the old fit";
    }
}

TEST_F(SceneCollectorTextTest, AWrappedTextIsDrawnWithTheLineBreaksOfItsFit) {
    TextRenderer& text = AddText(true, "Slide from one block to another to swap them");
    // The 44 characters would have less than 14 units each on a single line of 600, too little for
    // sizes from 32 to 60, so a break has to appear.
    text.FitBox = {600.f, 400.f};
    text.Fit = TextFitMode::Wrap;
    text.MinFontSize = 32.f;
    const DrawCommand& command = Collect();
    // The breaks are looked for in the command's Name, which carries the string to draw; the
    // component's own Text must come through without them.
    EXPECT_NE(command.Name.find('\n'), std::string::npos) << command.Name;
    EXPECT_EQ(text.Text, "Slide from one block to another to swap them")
        << "the text itself is left as it is";
}

} // namespace
} // namespace engine
