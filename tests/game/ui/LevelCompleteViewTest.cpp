// The level-complete screen: the level's score, its sound and report on opening, the next button, and the
// rewarded ad that doubles the rewards and then goes on.
#include "game/ui/LevelCompleteView.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/AdRewardData.h"
#include "game/ads/RewardedAd.h"
#include "game/app/AppTestSupport.h"
#include "game/board/BlockColorConfig.h"
#include "game/config/BlockPalette.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/sounds/LevelCompleteSounds.h"
#include "game/ui/ILevelCompleteView.h"
#include "game/ui/ScreenTemplates.h"
#include "game/variables/Bool.h"

#include "support/FeedbackRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenfold::test {
namespace {

class NextCounter : public ILevelCompleteView {
public:
    int Calls = 0;
    void Next() override { ++Calls; }
};

class VolumeLog : public LevelCompleteSounds {
public:
    std::vector<float> LevelComplete;
    void PlayLevelCompleteSound(float volume) override { LevelComplete.push_back(volume); }
};

class LevelCompleteViewTest : public ::testing::Test {
protected:
    // The record, the ad and the dependencies are filled before the template is instantiated,
    // because the screen opens during that call: by the time a test body starts, its sound has
    // played and its report is logged. The listener is set last, which is early enough since it is
    // needed only once a button is used.
    LevelCompleteViewTest() {
        record.Score = 4321;
        record.CurrentNumber = 7;
        rewarded.AdRewardData = &rewardData;
        rewarded.SkipAds = &skipAds;
        rewarded.BindScheduler(&world.GetScheduler());
        ScreenDependencies dependencies;
        dependencies.GameStateInfo = &record;
        dependencies.RewardedAd = &rewarded;
        dependencies.LevelCompleteSounds = &sounds;
        dependencies.BlockColorConfig = &colors;
        engine::Node& node =
            engine::Instantiate(ScreenTemplates::MakeLevelCompleteViewTemplate(dependencies), world.Root());
        view = node.GetComponent<LevelCompleteView>();
        view->Listener = &next;
    }

    // Presses and releases at the button's position with a frame after each, so the press is
    // handled before the release arrives. The world position's x and y serve directly as pointer
    // coordinates.
    void Tap(const engine::Button& button) {
        const engine::Vec3 at = button.GetNode().WorldPosition();
        world.QueuePointer({engine::PointerPhase::Down, {at.x, at.y}});
        runner.Step();
        world.QueuePointer({engine::PointerPhase::Up, {at.x, at.y}});
        runner.Step();
    }

    // Declared ahead of the world and built before the constructor body runs, so the log already
    // exists when the screen opens and reports.
    InteractionLog interactions;
    engine::World world;
    engine::HeadlessRunner runner{world};
    harness::FeedbackRecorder feedback{world};
    GameStateInfo record;
    BlockColorConfig colors = MakeBlockColorConfig();
    Bool skipAds{"SkipAds"};
    AdRewardData rewardData;
    RewardedAd rewarded;
    VolumeLog sounds;
    NextCounter next;
    LevelCompleteView* view = nullptr;
};

TEST_F(LevelCompleteViewTest, OpensWithTheScoreItsSoundAndItsReport) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ScoreText->Text, "4321");
    // Comparing the whole list also proves that the sound played once, not just that it had this
    // volume.
    EXPECT_EQ(sounds.LevelComplete, std::vector<float>{0.6f});
    ASSERT_EQ(interactions.Entries.size(), 1u);
    EXPECT_EQ(interactions.Entries[0],
              (InteractionLog::Entry{"level_complete", "open", "level_complete", "popup"}));
}

TEST_F(LevelCompleteViewTest, TheNextButtonGoesOnWithTheMediumFeedback) {
    Tap(*view->NextButton);
    EXPECT_EQ(next.Calls, 1);
    EXPECT_EQ(feedback.MedCount(), 1);
    // The log spans the fixture's whole life, so the "open" from the constructor comes before the
    // press.
    EXPECT_EQ(interactions.Actions(), (std::vector<std::string>{"open", "button_press"}));
}

TEST_F(LevelCompleteViewTest, TheDoubleRewardAdGoesOnOnlyWhenItsRewardWasEarned) {
    // No ad to show: the reward record is kept, the screen stays.
    Tap(*view->DoubleRewardsButton);
    ASSERT_TRUE(rewardData.AdReward.has_value());
    EXPECT_EQ(*rewardData.AdReward, (AdReward{"level_complete", "double_reward", "collection", 1}));
    // Five frames leave room for a late callback; the paid path further down needs no more than
    // three.
    runner.Steps(5);
    EXPECT_EQ(next.Calls, 0);

    // Calls the ad's callback directly with the reward flag false, the case of an ad closed early:
    // neither the listener nor the score may change.
    view->AdHidden(rewarded, false, "level_complete");
    EXPECT_EQ(next.Calls, 0);
    EXPECT_EQ(record.Score, 4321);

    // Played as watched: shown, then hidden with the reward, a frame apart.
    skipAds.SetValue(true);
    // The same button again, now with the ad set to be skipped, so the reward is paid without an
    // ad being shown. The three frames cover the callbacks, which do not arrive within the tap
    // itself.
    Tap(*view->DoubleRewardsButton);
    runner.Steps(3);
    EXPECT_EQ(next.Calls, 1);
    // Counted over the whole test, so the first tap, which led to no ad, and this one give a
    // single medium feedback between them.
    EXPECT_EQ(feedback.MedCount(), 1);
    // What the button says it earns: the level's score twice.
    EXPECT_EQ(record.Score, 2 * 4321);
}

TEST_F(LevelCompleteViewTest, ShowsTheReachedNumberAsABlockAndCountsTheScoreUp) {
    EXPECT_EQ(view->NumberText->Text, "7");
    // The style index is one below the number: 7 on the block takes style 6.
    EXPECT_EQ(view->NumberBlock->Tint, colors.GetStyleForIndex(6).BlockColor);
    ASSERT_NE(view->Confetti, nullptr);
    ASSERT_GT(view->Confetti->ChildCount(), 0u);
    // Read before the first frame, as the reference for the fall; y grows downwards here, so a
    // falling piece ends with a larger value.
    const float confettiStart = view->Confetti->Child(0).LocalPosition.y;
    // The count replays the score from 0 and stops on it; the confetti falls meanwhile.
    runner.Step();
    // Until the first frame the text holds the full 4321, as the opening test checks; this step is
    // where the count drops back and starts to climb.
    const int early = std::stoi(view->ScoreText->Text);
    EXPECT_LT(early, 4321);
    runner.RunFor(0.5 * LevelCompleteView::COUNT_UP_SECONDS);
    const int half = std::stoi(view->ScoreText->Text);
    EXPECT_GT(half, early);
    EXPECT_LT(half, 4321);
    EXPECT_GT(view->Confetti->Child(0).LocalPosition.y, confettiStart);
    // The single step plus two halves adds up to slightly more than COUNT_UP_SECONDS, so the count
    // must have ended, and exactly on the score.
    runner.RunFor(0.5 * LevelCompleteView::COUNT_UP_SECONDS);
    EXPECT_EQ(view->ScoreText->Text, "4321");
}

TEST_F(LevelCompleteViewTest, WithoutAUINameTheRewardPlacementIsEmpty) {
    // The placement is read from UIName when the reward is requested, not when the screen is
    // built, so clearing it here still takes effect. The method is called directly, without the
    // button, and a record must exist even though its placement is empty.
    view->UIName.clear();
    view->DoubleRewards();
    ASSERT_TRUE(rewardData.AdReward.has_value());
    EXPECT_EQ(rewardData.AdReward->AdPlacement, "");
}

} // namespace
} // namespace tenfold::test
