/*
 * Tests the reports that screens send through one static interaction event. The fixture subscribes
 * for the length of a test and keeps what it hears in order. Reports are raised in two ways:
 * directly through LogUIInteraction with every part given, and through a view that fills in its
 * own name.
 */
#include "game/ui/UIView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenfold {
namespace {

struct Heard {
    std::string Name;
    std::string Action;
    std::string Placement;
    std::string Type;
    // Kept as the bare pointer, so a test can compare addresses. It is valid only as long as the
    // sender's data lives.
    const UIView::AdditionalData* Data = nullptr;
};

class UIViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        _token = UIView::UIInteractionEvent().Add(
            [this](const std::string& name, const std::string& action, const std::string& placement,
                   const std::string& type, const UIView::AdditionalData* data) {
                _heard.push_back({name, action, placement, type, data});
            });
    }
    // The event outlives the fixture, so a handler left behind would write into a destroyed
    // _heard.
    void TearDown() override { UIView::UIInteractionEvent().Remove(_token); }

    std::vector<Heard> _heard;
    engine::EventToken _token = 0;
};

// A screen whose name depends on its state, as the level-end view's does.
class NamedView : public UIView {
public:
    std::string Override;
    // An empty Override falls back to UIName, so one view can change its name between two reports.
    std::string GetUIName() const override { return Override.empty() ? UIName : Override; }
    void Report(UIViewAction action) const { LogOwnInteraction(action); }
};

TEST_F(UIViewTest, RaisesTheActionAndTypeByTheirNames) {
    struct Case {
        UIViewAction Action;
        const char* Name;
    };
    const Case cases[] = {
        {UIViewAction::open, "open"},
        {UIViewAction::button_press, "button_press"},
        {UIViewAction::button_press_close, "button_press_close"},
    };
    const UIView::AdditionalData extra{{"reward", "extra_rocket"}};
    for (const Case& c : cases) {
        _heard.clear();
        UIView::LogUIInteraction("revive", c.Action, "game_revive", UIViewType::popup, &extra);
        ASSERT_EQ(_heard.size(), 1u);
        EXPECT_EQ(_heard[0].Name, "revive");
        EXPECT_EQ(_heard[0].Action, c.Name);
        EXPECT_EQ(_heard[0].Placement, "game_revive");
        EXPECT_EQ(_heard[0].Type, "popup");
        // The same address must arrive, which shows that the extra data is passed through and not
        // copied.
        EXPECT_EQ(_heard[0].Data, &extra);
    }
}

TEST_F(UIViewTest, AScreenReportsUnderTheNameItGivesNow) {
    NamedView view;
    view.UIName = "level_end";
    view.Report(UIViewAction::open);
    // The name changes between the reports, and both name and placement must follow. A name
    // remembered from the first report would fail here.
    view.Override = "level_end_best_score";
    view.Report(UIViewAction::button_press);
    ASSERT_EQ(_heard.size(), 2u);
    EXPECT_EQ(_heard[0].Name, "level_end");
    EXPECT_EQ(_heard[0].Placement, "level_end");
    EXPECT_EQ(_heard[0].Data, nullptr);
    EXPECT_EQ(_heard[1].Name, "level_end_best_score");
    EXPECT_EQ(_heard[1].Placement, "level_end_best_score");
    EXPECT_EQ(_heard[1].Action, "button_press");
}

} // namespace
} // namespace tenfold
