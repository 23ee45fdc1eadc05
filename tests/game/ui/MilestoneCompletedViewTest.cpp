/*
 * Tests the screen shown at a new milestone, from its static Create through its two buttons to the
 * callback that lets the level go on. SetUp registers the HUD templates, binds the screen to the
 * world and subscribes to the shared interaction event, and only then can Show() open the screen.
 * The tests tap buttons through real pointer frames and then compare the resume count, the extra
 * rocket flag, the feedback and the reports.
 */
#include "HudFixture.h"

#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/MilestoneCompletedView.h"
#include "game/ui/UIView.h"
#include "support/FeedbackRecorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tenfold::uitest {
namespace {

class MilestoneCompletedViewTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The recorder must exist before the templates are registered, because the dependencies
        // point at its gameplay sounds.
        _feedback.emplace(World());
        HudDependencies dependencies = Dependencies();
        dependencies.GameplaySounds = &_feedback->Gameplay;
        HudTemplates::Register(dependencies);
        MilestoneCompletedView::Bind(&World());
        _record.CurrentNumber = 6;
        // The event is static and outlives the test object that the handler captures, so the token
        // is kept for unsubscribing in TearDown.
        _token = UIView::UIInteractionEvent().Add(
            [this](const std::string& name, const std::string& action, const std::string& placement,
                   const std::string& type, const UIView::AdditionalData* data) {
                _interactions.push_back(name + "|" + action + "|" + placement + "|" + type +
                                        (data != nullptr ? "|data" : ""));
            });
    }
    void TearDown() override {
        UIView::UIInteractionEvent().Remove(_token);
        HudFixture::TearDown();
    }

    MilestoneCompletedView& Show() {
        MilestoneCompletedView::Create([this] { ++_resumed; });
        MilestoneCompletedView* view = MilestoneCompletedView::Instance();
        // ASSERT_NE would need a function returning void, so this helper has to use EXPECT_NE.
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // A closed screen may still exist as the shared instance, so existing is not enough: its node
    // must be active too.
    bool IsShown() const {
        const MilestoneCompletedView* view = MilestoneCompletedView::Instance();
        return view != nullptr && view->GetNode().ActiveSelf();
    }

    int _resumed = 0;
    std::optional<harness::FeedbackRecorder> _feedback;
    std::vector<std::string> _interactions;
    engine::EventToken _token = 0;
};

TEST_F(MilestoneCompletedViewTest, ShowsTheNewNumberAndLogsItsOpening) {
    MilestoneCompletedView& view = Show();
    EXPECT_TRUE(IsShown());
    EXPECT_EQ(view.DescText->Text, "You've merged to 6!");
    // Styles are counted from 0 and numbers from 1, so the 6 set in SetUp has the colour at index
    // 5.
    EXPECT_EQ(view.NumberImage->Tint, _colors.GetStyleForIndex(5).BlockColor);
    EXPECT_EQ(_interactions,
              (std::vector<std::string>{"milestone_completed|open|milestone_completed|popup"}));
    EXPECT_EQ(_resumed, 0);
}

TEST_F(MilestoneCompletedViewTest, ContinueClosesAndResumesOnce) {
    MilestoneCompletedView& view = Show();
    Step();
    engine::Node& button = view.ContinueButton->GetNode();
    Tap(button);
    EXPECT_FALSE(IsShown());
    EXPECT_EQ(_resumed, 1);
    // Neither a second tap on the closed screen nor a direct Continue() may run the callback
    // again, or the level would resume twice.
    Tap(button);
    view.Continue();
    EXPECT_EQ(_resumed, 1);
    EXPECT_FALSE(_extraRocket.Value);
}

TEST_F(MilestoneCompletedViewTest, ItsShowingHasItsSoundAndBothButtonsGiveLowFeedback) {
    MilestoneCompletedView& view = Show();
    EXPECT_EQ(_feedback->Sounds(), std::vector<std::string>{"NewNumberFanfare@1.00"});
    Step();
    Tap(view.ContinueButton->GetNode());
    // Showing the screen again must play the fanfare again, even though the instance is reused.
    Show();
    Step();
    Tap(view.RVButton->GetNode());
    Step(2);
    EXPECT_EQ(_feedback->Sounds(), (std::vector<std::string>{"NewNumberFanfare@1.00", "ButtonClick@0.70",
                                                             "NewNumberFanfare@1.00", "ButtonClick@0.70"}));
    // The low feedback comes from the two taps alone; the two showings add none.
    EXPECT_EQ(_feedback->LowCount(), 2);
    EXPECT_EQ(_feedback->Haptics.Names(), (std::vector<std::string>{"Selection", "Selection"}));
    EXPECT_EQ(_resumed, 2);
}

TEST_F(MilestoneCompletedViewTest, AWatchedAdClaimsTheExtraRocketAndResumes) {
    MilestoneCompletedView& view = Show();
    Step();
    Tap(view.RVButton->GetNode());
    EXPECT_TRUE(IsShown()); // the ad pays a frame later
    Step(2);
    EXPECT_TRUE(_extraRocket.Value);
    EXPECT_FALSE(IsShown());
    EXPECT_EQ(_resumed, 1);
}

TEST_F(MilestoneCompletedViewTest, AnAdWithoutRewardOrNoAdAtAllLeavesTheScreenOpen) {
    MilestoneCompletedView& view = Show();
    Step();
    // Two ways to get no reward are tried in turn: an ad closed with its reward flag false, and a
    // press while no ad is ready. Continue must still work after both.
    view.AdHidden(_rewardedAd, false, MilestoneCompletedView::RV_PLACEMENT);
    _skipAds.SetValue(false); // and no ad network: no ad is ready
    Tap(view.RVButton->GetNode());
    Step(3);
    EXPECT_TRUE(IsShown());
    EXPECT_FALSE(_extraRocket.Value);
    EXPECT_EQ(_resumed, 0);
    Tap(view.ContinueButton->GetNode());
    EXPECT_EQ(_resumed, 1);
}

TEST_F(MilestoneCompletedViewTest, TheSharedScreenIsReusedWithTheLatestCallback) {
    MilestoneCompletedView& first = Show();
    int other = 0;
    // The second Create meets a screen that is already open. It keeps the instance but replaces
    // the callback, so the tap counts in other and not in _resumed.
    MilestoneCompletedView::Create([&other] { ++other; });
    EXPECT_EQ(MilestoneCompletedView::Instance(), &first);
    Step();
    Tap(first.ContinueButton->GetNode());
    EXPECT_EQ(other, 1);
    EXPECT_EQ(_resumed, 0);
    EXPECT_EQ(_interactions.size(), 2u);
}

TEST_F(MilestoneCompletedViewTest, WithoutItsTemplateTheLevelGoesOnAtOnce) {
    // Clearing the resources removes the registered template, so no screen can be made. Create
    // then runs the callback itself, or the level would wait for a button that is not there.
    engine::Resources::Clear();
    MilestoneCompletedView::Create([this] { ++_resumed; });
    EXPECT_EQ(_resumed, 1);
    EXPECT_EQ(MilestoneCompletedView::Instance(), nullptr);
}

} // namespace
} // namespace tenfold::uitest
