// The revive offer: the pop-up's fade-in, the countdown's numbers and its end, the pause while an ad is on
// screen or while the player holds the board, and the reward that revives exactly once.
#include "game/ui/GameReviveView.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/WeakRef.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ads/AdRewardData.h"
#include "game/ads/RewardedAd.h"
#include "game/app/AppTestSupport.h"
#include "game/gameplay/IGameLoop.h"
#include "game/haptics/ButtonFeedbacks.h"
#include "game/ui/GameReviveBoardView.h"
#include "game/ui/ScreenTemplates.h"
#include "game/variables/Bool.h"
#include "support/TestName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenfold::test {
namespace {

constexpr double FRAME = engine::HeadlessRunner::FRAME_DT;
// Hidden for 1 s, fading in for 0.3 s, then 5 s of countdown.
constexpr double EXPIRY = 6.3;

// Stands in for the game state: records the calls and, as its owner does, takes the pop-up down.
class OfferOwner : public IGameLoop {
public:
    std::vector<std::string> Calls;
    engine::WeakRef<engine::Node> Screen;

    void Revive() override { Close("Revive"); }
    void ReviveExpired() override { Close("ReviveExpired"); }
    void Fail() override { Calls.emplace_back("Fail"); }
    void Complete() override {}
    void TutorialStep() override {}
    void NumberUpgraded(std::function<void()>) override {}
    void Merge(int) override {}

private:
    void Close(const char* call) {
        Calls.emplace_back(call);
        if (engine::Node* node = Screen.Get()) {
            node->GetWorld().Destroy(*node);
        }
    }
};

class GameReviveViewTest : public ::testing::Test {
protected:
    GameReviveViewTest() {
        rewarded.AdRewardData = &rewardData;
        rewarded.SkipAds = &skipAds;
        rewarded.BindScheduler(&world.GetScheduler());
        ScreenDependencies dependencies;
        dependencies.RewardedAd = &rewarded;
        engine::Node& node =
            engine::Instantiate(ScreenTemplates::MakeGameReviveViewTemplate(dependencies), world.Root());
        view = node.GetComponent<GameReviveView>();
        board = node.GetComponent<GameReviveBoardView>();
        view->Initialize(&owner);
        owner.Screen = engine::WeakRef<engine::Node>(node);
    }

    double Now() const { return world.GetClock().Time(); }
    // Frames until the owner hears something (or the limit); the time it heard it.
    double RunUntilCalled(double limit = 20.0) {
        runner.RunUntil([this] { return !owner.Calls.empty(); }, limit);
        return Now();
    }
    void Pointer(engine::PointerPhase phase) {
        // Below the pop-up's card: the board behind it.
        world.QueuePointer({phase, {540.f, 1800.f}});
    }

    engine::World world;
    engine::HeadlessRunner runner{world};
    Bool skipAds{"SkipAds"};
    AdRewardData rewardData;
    RewardedAd rewarded;
    OfferOwner owner;
    InteractionLog interactions;
    GameReviveView* view = nullptr;
    GameReviveBoardView* board = nullptr;
};

TEST_F(GameReviveViewTest, FadesInAfterASecondThenCountsDownAndExpires) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TimerText->Text, "5");
    runner.RunFor(0.9);
    EXPECT_EQ(view->ContainerCanvasGroup->Alpha, 0.f);
    EXPECT_FALSE(view->HasCountdown());
    runner.RunFor(0.25);
    EXPECT_GT(view->ContainerCanvasGroup->Alpha, 0.f);
    EXPECT_TRUE(interactions.Entries.empty());

    EXPECT_NEAR(RunUntilCalled(), EXPIRY, 3 * FRAME);
    EXPECT_EQ(owner.Calls, std::vector<std::string>{"ReviveExpired"});
    EXPECT_EQ(interactions.Actions(), (std::vector<std::string>{"open", "button_press_close"}));
    EXPECT_EQ(interactions.Entries[0],
              (InteractionLog::Entry{"game_revive", "open", "game_revive", "popup"}));
    EXPECT_EQ(ButtonFeedbacks::LowCount(), 1);
    runner.RunFor(10.0);
    EXPECT_EQ(owner.Calls.size(), 1u);
}

// Seconds into the countdown, and the number it shows: 5 for the first 0.625 s, 1 for the last 0.625 s, each
// other number for 1.25 s.
struct CountdownCase {
    double Elapsed;
    const char* Shown;
};

void PrintTo(const CountdownCase& c, std::ostream* out) {
    *out << c.Elapsed << " s in";
}

class ReviveCountdownTest : public GameReviveViewTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(ReviveCountdownTest, ShowsTheNumberOfItsPlaceInTheCountdown) {
    runner.RunUntil([this] { return view->HasCountdown(); }, 2.0);
    const double started = Now();
    runner.RunFor(GetParam().Elapsed);
    EXPECT_EQ(view->TimerText->Text, GetParam().Shown) << "at " << Now() - started;
    EXPECT_NEAR(view->FillImage->FillAmount, GetParam().Elapsed / 5.0, 2 * FRAME / 5.0);
}

INSTANTIATE_TEST_SUITE_P(Numbers, ReviveCountdownTest,
                         ::testing::Values(CountdownCase{0.5, "5"}, CountdownCase{0.75, "4"},
                                           CountdownCase{1.75, "4"}, CountdownCase{2.0, "3"},
                                           CountdownCase{3.0, "3"}, CountdownCase{3.25, "2"},
                                           CountdownCase{4.25, "2"}, CountdownCase{4.5, "1"}),
                         [](const ::testing::TestParamInfo<CountdownCase>& param) {
                             return "At" + TestName(param.param.Elapsed) + "s";
                         });

TEST_F(GameReviveViewTest, AnAdOnScreenHoldsTheCountdownUntilItClosesWithoutReward) {
    runner.RunFor(2.0);
    view->AdShown(rewarded, true, "game_revive");
    const std::string shown = view->TimerText->Text;
    runner.RunFor(4.0);
    EXPECT_EQ(view->TimerText->Text, shown);
    EXPECT_TRUE(owner.Calls.empty());
    view->AdHidden(rewarded, false, "game_revive");
    EXPECT_NEAR(RunUntilCalled(), EXPIRY + 4.0, 3 * FRAME);
    EXPECT_EQ(owner.Calls, std::vector<std::string>{"ReviveExpired"});
}

TEST_F(GameReviveViewTest, AnAdThatCouldNotBeDisplayedDoesNotHoldTheCountdown) {
    runner.RunFor(2.0);
    view->AdShown(rewarded, false, "game_revive");
    EXPECT_NEAR(RunUntilCalled(), EXPIRY, 3 * FRAME);
}

TEST_F(GameReviveViewTest, TheWatchButtonAsksForTheRevivalAdAndItsRewardRevivesOnce) {
    skipAds.SetValue(true); // the ad is played as watched, without an SDK
    runner.RunFor(2.0);
    const engine::Vec3 watch = view->WatchButton->GetNode().WorldPosition();
    world.QueuePointer({engine::PointerPhase::Down, {watch.x, watch.y}});
    runner.Step();
    world.QueuePointer({engine::PointerPhase::Up, {watch.x, watch.y}});
    runner.Step();
    EXPECT_EQ(ButtonFeedbacks::LowCount(), 1);
    ASSERT_TRUE(rewardData.AdReward.has_value());
    EXPECT_EQ(*rewardData.AdReward, (AdReward{"game_revive", "game_revive", "collection", 1}));

    RunUntilCalled(1.0);
    EXPECT_EQ(owner.Calls, std::vector<std::string>{"Revive"});
    EXPECT_EQ(interactions.Actions(), (std::vector<std::string>{"open", "button_press"}));
    runner.RunFor(10.0);
    EXPECT_EQ(owner.Calls, std::vector<std::string>{"Revive"});
}

TEST_F(GameReviveViewTest, AReportAfterThePopUpWasTakenDownReachesNobody) {
    skipAds.SetValue(true);
    runner.RunFor(2.0);
    view->Revive();
    // Taken down by its owner before the ad reports.
    world.Destroy(view->GetNode());
    runner.Steps(5);
    EXPECT_TRUE(owner.Calls.empty());
}

// Holding the board: from when, for how long, and when the offer then expires.
struct PeekCase {
    const char* Name;
    double From;
    double Hold;
    double Expires;
};

void PrintTo(const PeekCase& c, std::ostream* out) {
    *out << c.Name;
}

class RevivePeekTest : public GameReviveViewTest, public ::testing::WithParamInterface<PeekCase> {};

TEST_P(RevivePeekTest, HidesThePopUpWhileHeldAndStopsACountdownThatRuns) {
    runner.RunFor(GetParam().From);
    Pointer(engine::PointerPhase::Down);
    runner.Step();
    EXPECT_TRUE(board->IsPeeking());
    EXPECT_EQ(board->CanvasGroup->Alpha, 0.f);
    runner.RunFor(GetParam().Hold - FRAME);
    Pointer(engine::PointerPhase::Up);
    runner.Step();
    EXPECT_EQ(board->CanvasGroup->Alpha, 1.f);
    EXPECT_NEAR(RunUntilCalled(), GetParam().Expires, 4 * FRAME);
}

INSTANTIATE_TEST_SUITE_P(Board, RevivePeekTest,
                         ::testing::Values(PeekCase{"DuringTheCountdown", 2.0, 1.5, EXPIRY + 1.5},
                                           PeekCase{"BeforeTheCountdown", 0.3, 0.5, EXPIRY},
                                           PeekCase{"IntoTheCountdown", 1.0, 1.0, EXPIRY}),
                         [](const ::testing::TestParamInfo<PeekCase>& param) {
                             return std::string(param.param.Name);
                         });

TEST_F(GameReviveViewTest, TheCloseButtonGivesUpAtOnce) {
    runner.RunFor(2.0);
    const engine::Vec3 close = view->CloseButton->GetNode().WorldPosition();
    world.QueuePointer({engine::PointerPhase::Down, {close.x, close.y}});
    runner.Step();
    // The button lies over the board area and takes the press.
    EXPECT_FALSE(board->IsPeeking());
    world.QueuePointer({engine::PointerPhase::Up, {close.x, close.y}});
    runner.Step();
    EXPECT_EQ(owner.Calls, std::vector<std::string>{"ReviveExpired"});
}

} // namespace
} // namespace tenfold::test
