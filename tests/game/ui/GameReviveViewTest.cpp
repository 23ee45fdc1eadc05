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
#include "game/ads/AdsTestSupport.h"
#include "game/ads/RewardedAd.h"
#include "game/app/AppTestSupport.h"
#include "game/gameplay/IGameLoop.h"
#include "game/ui/GameReviveBoardView.h"
#include "game/ui/ScreenTemplates.h"
#include "game/variables/Bool.h"
#include "support/TestName.h"

#include "support/FeedbackRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace tenfold::test {
namespace {

// Events land on whole frames, so the times below are compared with a tolerance of a few of these.
constexpr double FRAME = engine::HeadlessRunner::FRAME_DT;
// Hidden for 1 s, fading in for 0.3 s, then 5 s of countdown.
constexpr double EXPIRY = 6.3;

// Stands in for the game state: records the calls and, as its owner does, takes the pop-up down.
class OfferOwner : public IGameLoop {
public:
    std::vector<std::string> Calls;
    // Weak because the pop-up can go in other ways than through Close; Close then finds null and
    // destroys nothing.
    engine::WeakRef<engine::Node> Screen;

    void Revive() override { Close("Revive"); }
    void ReviveExpired() override { Close("ReviveExpired"); }
    void Fail() override { Calls.emplace_back("Fail"); }
    void Complete() override {}
    void TutorialStep() override {}
    void NumberUpgraded(std::function<void()>) override {}
    void Merge(int) override {}

private:
    // The call is recorded before the pop-up goes and even if it is already gone, so a second
    // report would show up as a second entry instead of being lost.
    void Close(const char* call) {
        Calls.emplace_back(call);
        if (engine::Node* node = Screen.Get()) {
            node->GetWorld().Destroy(*node);
        }
    }
};

class GameReviveViewTest : public ::testing::Test {
protected:
    // The ad, its reward data and its scheduler are joined before the screen is made from the
    // template that refers to them. Initialize gives the view its owner before the first frame
    // runs, so an end of the offer always has someone to hear it.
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
    // Only queues the event; the board sees it in the next step.
    void Pointer(engine::PointerPhase phase) {
        // Below the pop-up's card: the board behind it.
        world.QueuePointer({phase, {540.f, 1800.f}});
    }

    // Declared first and so destroyed last, after the runner and the recorder that refer to it.
    // The reward data and the skip flag likewise come before the ad that points at them.
    engine::World world;
    engine::HeadlessRunner runner{world};
    harness::FeedbackRecorder feedback{world};
    Bool skipAds{"SkipAds"};
    AdRewardData rewardData;
    RewardedAd rewarded;
    OfferOwner owner;
    InteractionLog interactions;
    // Both point into the pop-up and are dead once the owner has heard Revive or ReviveExpired,
    // because the owner destroys it. Read them before that.
    GameReviveView* view = nullptr;
    GameReviveBoardView* board = nullptr;
};

TEST_F(GameReviveViewTest, FadesInAfterASecondThenCountsDownAndExpires) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TimerText->Text, "5");
    runner.RunFor(0.9);
    EXPECT_EQ(view->ContainerCanvasGroup->Alpha, 0.f);
    EXPECT_FALSE(view->HasCountdown());
    // Now at 1.15 s, half way through the fade. The offer is not logged as opened until it is
    // fully shown.
    runner.RunFor(0.25);
    EXPECT_GT(view->ContainerCanvasGroup->Alpha, 0.f);
    EXPECT_TRUE(interactions.Entries.empty());

    EXPECT_NEAR(RunUntilCalled(), EXPIRY, 3 * FRAME);
    EXPECT_EQ(owner.Calls, std::vector<std::string>{"ReviveExpired"});
    // Running out is logged as the close button's press and gives the same single feedback, though
    // nobody pressed anything.
    EXPECT_EQ(interactions.Actions(), (std::vector<std::string>{"open", "button_press_close"}));
    EXPECT_EQ(interactions.Entries[0],
              (InteractionLog::Entry{"game_revive", "open", "game_revive", "popup"}));
    EXPECT_EQ(feedback.LowCount(), 1);
    // Long enough for a second countdown to run out, had one been left behind.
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
    *out << c.Shown << " at " << c.Elapsed << " s";
}

class ReviveCountdownTest : public GameReviveViewTest, public ::testing::WithParamInterface<CountdownCase> {};

// The number shown is 5 less the elapsed time over 1.25 s, rounded to the nearest whole. At 1.75 s
// that is 1.4, rounded to 1, so 4 is shown; at 2.0 s it is 1.6, rounded to 2, so 3 is shown.
TEST_P(ReviveCountdownTest, ShowsTheNumberOfItsPlaceInTheCountdown) {
    // Elapsed counts from the start of the countdown, not from the pop-up's enabling, so the test
    // first waits for the countdown to exist.
    runner.RunUntil([this] { return view->HasCountdown(); }, 2.0);
    const double started = Now();
    runner.RunFor(GetParam().Elapsed);
    EXPECT_EQ(view->TimerText->Text, GetParam().Shown) << "at " << Now() - started;
    // The ring fills from 0 to 1 over the 5 s; two frames of drift are allowed.
    EXPECT_NEAR(view->FillImage->FillAmount, GetParam().Elapsed / 5.0, 2 * FRAME / 5.0);
    // The ring and the number turn red for the last second only.
    const engine::Color expected =
        std::string(GetParam().Shown) == "1" ? view->LastSecondTint : view->CountdownTint;
    // The red look goes with the number 1, which stands for the last 0.625 s.
    EXPECT_EQ(view->TimerText->Tint, expected);
    EXPECT_EQ(view->FillImage->Tint, expected);
}

TEST_F(GameReviveViewTest, EachNewSecondBeatsOnceAndSettles) {
    runner.RunUntil([this] { return view->HasCountdown(); }, 2.0);
    ASSERT_NE(view->PulseObject, nullptr);
    EXPECT_EQ(view->PulseObject->LocalScale.x, 1.f);
    // 5 turns to 4 at 0.625 s: the dial swells, then is back at rest before the next number.
    runner.RunUntil([this] { return view->TimerText->Text == "4"; }, 1.0);
    // The largest scale over the whole pulse is kept, since the moment of the peak is not fixed
    // here.
    float widest = 0.f;
    for (int frame = 0; frame * FRAME < GameReviveView::PULSE_SECONDS; ++frame) {
        runner.Step();
        widest = std::max(widest, view->PulseObject->LocalScale.x);
    }
    EXPECT_GT(widest, 1.05f);
    runner.RunFor(0.1);
    EXPECT_FLOAT_EQ(view->PulseObject->LocalScale.x, 1.f);
    // Still 4 after the beat: the next change comes only at 1.875 s, so the return to rest was not
    // the start of another beat.
    EXPECT_EQ(view->TimerText->Text, "4");
}

// The times lie close to either side of the changes at 0.625, 1.875, 3.125 and 4.375 s, so a
// shifted change fails on one side.
INSTANTIATE_TEST_SUITE_P(Numbers, ReviveCountdownTest,
                         ::testing::Values(CountdownCase{0.5, "5"}, CountdownCase{0.75, "4"},
                                           CountdownCase{1.75, "4"}, CountdownCase{2.0, "3"},
                                           CountdownCase{3.0, "3"}, CountdownCase{3.25, "2"},
                                           CountdownCase{4.25, "2"}, CountdownCase{4.5, "1"}),
                         [](const ::testing::TestParamInfo<CountdownCase>& param) {
                             // Test names can't hold a decimal point, so 0.75 s showing 4 becomes
                             // At750msShows4.
                             const auto ms = static_cast<int>(param.param.Elapsed * 1000.0);
                             return "At" + std::to_string(ms) + "msShows" + param.param.Shown;
                         });

TEST_F(GameReviveViewTest, AnAdOnScreenHoldsTheCountdownUntilItClosesWithoutReward) {
    runner.RunFor(2.0);
    // The ad's report is given to the view directly, 0.7 s into the countdown. The 4 s under the
    // ad must then be added in full to the expiry: 6.3 becomes 10.3 s.
    view->AdShown(rewarded, true, "game_revive");
    const std::string shown = view->TimerText->Text;
    runner.RunFor(4.0);
    EXPECT_EQ(view->TimerText->Text, shown);
    EXPECT_TRUE(owner.Calls.empty());
    view->AdHidden(rewarded, false, "game_revive");
    EXPECT_NEAR(RunUntilCalled(), EXPIRY + 4.0, 3 * FRAME);
    EXPECT_EQ(owner.Calls, std::vector<std::string>{"ReviveExpired"});
}

TEST_F(GameReviveViewTest, AnAdOnScreenBeforeTheCountdownExistsHoldsItFromItsStart) {
    runner.RunFor(0.5);
    // Reported while the pop-up is still hidden, so there is no countdown to pause yet. The view
    // has to remember the ad and create the countdown at rest when its time comes.
    view->AdShown(rewarded, true, "game_revive");
    runner.RunFor(7.0); // past the usual expiry
    ASSERT_TRUE(owner.Calls.empty());
    EXPECT_TRUE(view->HasCountdown());
    EXPECT_EQ(view->TimerText->Text, "5");
    EXPECT_EQ(view->FillImage->FillAmount, 0.f);
    // A finger on the board and off again does not start it under the ad.
    Pointer(engine::PointerPhase::Down);
    runner.Step();
    Pointer(engine::PointerPhase::Up);
    runner.Step();
    // Letting go of the board resumes a countdown that the hold had stopped, but here the ad is
    // the reason it stands still, and that reason remains.
    EXPECT_FALSE(view->IsCounting());

    view->AdHidden(rewarded, false, "game_revive");
    const double resumed = Now();
    // Nothing was used up under the ad, so the full 5 s run from its closing.
    EXPECT_NEAR(RunUntilCalled(), resumed + 5.0, 3 * FRAME);
    EXPECT_EQ(owner.Calls, std::vector<std::string>{"ReviveExpired"});
}

TEST_F(GameReviveViewTest, AnEarlyAskThatFindsNoAdHoldsNothing) {
    runner.RunFor(0.5);
    // The ask fails at once and no report will follow it, so a hold set for the ad would have
    // nothing to lift it.
    view->Revive(); // no ad network: no ad is ready
    EXPECT_NEAR(RunUntilCalled(), EXPIRY, 3 * FRAME);
}

// How an ad asked for just before the countdown runs out ends, and what the owner then hears.
enum class LateAdEnd { Rewarded, ClosedEarly, NotDisplayed };

struct LateAdCase {
    const char* Name;
    LateAdEnd End;
    const char* Heard;
};

void PrintTo(const LateAdCase& c, std::ostream* out) {
    *out << c.Name;
}

class ReviveLateAdTest : public GameReviveViewTest, public ::testing::WithParamInterface<LateAdCase> {
protected:
    Journal sdkCalls;
    RecordingAdSdk sdk{sdkCalls};
};

// Asks with 0.2 s left, then lets a whole second pass without a word from the SDK. The countdown
// would have run out in that time, but the offer has to wait for the ad's outcome, which alone
// decides between reviving and expiring.
TEST_P(ReviveLateAdTest, TheOfferEndsOnlyWhenTheAdDoes) {
    rewarded.Sdk = &sdk;
    sdk.Ready[rewarded.AdUnitId] = true;
    runner.RunFor(EXPIRY - 0.2);
    view->Revive(); // the SDK shows it but has not reported yet
    ASSERT_EQ(sdk.Count("ad.ShowRewardedAd  game_revive"), 1);
    runner.RunFor(1.0);
    ASSERT_TRUE(owner.Calls.empty()) << "the countdown ran out while the ad was on its way";
    EXPECT_EQ(view->TimerText->Text, "1");

    const platform::AdInfo info;
    switch (GetParam().End) {
    // The reward revives by itself; no report of the ad's closing is needed.
    case LateAdEnd::Rewarded:
        rewarded.OnDisplayed(rewarded.AdUnitId, info);
        rewarded.OnReceivedReward(rewarded.AdUnitId, {"reward", 1}, info);
        break;
    case LateAdEnd::ClosedEarly:
        rewarded.OnDisplayed(rewarded.AdUnitId, info);
        rewarded.OnHidden(rewarded.AdUnitId, info);
        break;
    case LateAdEnd::NotDisplayed:
        // The ad was not displayed at all, so this failure is the only report that can release the
        // offer.
        rewarded.OnFailedToDisplay(rewarded.AdUnitId, {platform::AdErrorCode::AdDisplayFailed, ""}, info);
        break;
    }
    // No frame runs between the report and this check: the owner is told during the report itself.
    EXPECT_EQ(owner.Calls, std::vector<std::string>{GetParam().Heard});
    runner.RunFor(2.0);
    EXPECT_EQ(owner.Calls.size(), 1u);
    // The SDK belongs to the derived fixture and is destroyed before the ad, which must not keep
    // pointing at it.
    rewarded.Sdk = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Ads, ReviveLateAdTest,
    ::testing::Values(LateAdCase{"WatchedToTheEndRevives", LateAdEnd::Rewarded, "Revive"},
                      LateAdCase{"ClosedEarlyExpires", LateAdEnd::ClosedEarly, "ReviveExpired"},
                      LateAdCase{"NotDisplayedExpires", LateAdEnd::NotDisplayed, "ReviveExpired"}),
    [](const ::testing::TestParamInfo<LateAdCase>& param) { return std::string(param.param.Name); });

// A press on one of the pop-up's buttons this long after it was enabled, and whether the button takes it.
struct EarlyPressCase {
    const char* Name;
    bool Watch;
    double At;
    bool Taken;
};

void PrintTo(const EarlyPressCase& c, std::ostream* out) {
    *out << c.Name;
}

class ReviveEarlyPressTest : public GameReviveViewTest,
                             public ::testing::WithParamInterface<EarlyPressCase> {};

// Presses at the chosen button's middle and lets go a frame later. A press that comes too early
// must leave no trace: no feedback, no reward set up and no word to the owner.
TEST_P(ReviveEarlyPressTest, TheButtonsTakePressesOnlyOnceThePopUpIsShown) {
    const EarlyPressCase& c = GetParam();
    skipAds.SetValue(true);
    runner.RunFor(c.At);
    const engine::Button* button = c.Watch ? view->WatchButton : view->CloseButton;
    const engine::Vec3 centre = button->GetNode().WorldPosition();
    world.QueuePointer({engine::PointerPhase::Down, {centre.x, centre.y}});
    runner.Step();
    world.QueuePointer({engine::PointerPhase::Up, {centre.x, centre.y}});
    runner.Step();
    runner.Steps(3); // a watched ad pays within two frames

    EXPECT_EQ(feedback.LowCount(), c.Taken ? 1 : 0);
    const std::vector<std::string> heard =
        !c.Taken ? std::vector<std::string>{}
                 : std::vector<std::string>{c.Watch ? "Revive" : "ReviveExpired"};
    EXPECT_EQ(owner.Calls, heard);
    // Only a taken watch press fills in the reward; giving up leaves it empty.
    EXPECT_EQ(rewardData.AdReward.has_value(), c.Taken && c.Watch);
}

// The fade runs from 1.0 to 1.3 s: 0.5 is before it, 1.15 in its middle, and 1.35 just after its
// end.
INSTANTIATE_TEST_SUITE_P(Presses, ReviveEarlyPressTest,
                         ::testing::Values(EarlyPressCase{"WatchWhileHidden", true, 0.5, false},
                                           EarlyPressCase{"NoThanksWhileHidden", false, 0.5, false},
                                           EarlyPressCase{"WatchWhileFadingIn", true, 1.15, false},
                                           EarlyPressCase{"NoThanksWhileFadingIn", false, 1.15, false},
                                           EarlyPressCase{"WatchOnceShown", true, 1.35, true},
                                           EarlyPressCase{"NoThanksOnceShown", false, 1.35, true}),
                         [](const ::testing::TestParamInfo<EarlyPressCase>& param) {
                             return std::string(param.param.Name);
                         });

TEST_F(GameReviveViewTest, AnAdThatCouldNotBeDisplayedDoesNotHoldTheCountdown) {
    runner.RunFor(2.0);
    // The false says that no ad came on screen. No closing report would follow such an ad, so
    // holding the countdown for it would stop the offer for good.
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
    EXPECT_EQ(feedback.LowCount(), 1);
    // The reward is described as soon as the button is pressed; the revival itself comes with the
    // ad's report a little later.
    ASSERT_TRUE(rewardData.AdReward.has_value());
    EXPECT_EQ(*rewardData.AdReward, (AdReward{"game_revive", "game_revive", "collection", 1}));

    RunUntilCalled(1.0);
    EXPECT_EQ(owner.Calls, std::vector<std::string>{"Revive"});
    EXPECT_EQ(interactions.Actions(), (std::vector<std::string>{"open", "button_press"}));
    // Well past the usual expiry: after the revival neither a second one nor the countdown's end
    // may reach the owner.
    runner.RunFor(10.0);
    EXPECT_EQ(owner.Calls, std::vector<std::string>{"Revive"});
}

TEST_F(GameReviveViewTest, AReportAfterThePopUpWasTakenDownReachesNobody) {
    skipAds.SetValue(true);
    runner.RunFor(2.0);
    view->Revive();
    // Taken down by its owner before the ad reports.
    world.Destroy(view->GetNode());
    // A skipped ad pays within two frames, so five are enough for the report to arrive and find
    // its asker gone. The test destroyed the view itself, without Close, so any entry would come
    // from that report.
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

// Only a countdown already running at the press is stopped. Held from 2.0 s for 1.5 s, the offer
// ends at 7.8 s. Held from 1.0 to 2.0 s, the countdown begins at 1.3 s under the finger and is not
// stopped, so the end stays at 6.3 s.
class RevivePeekTest : public GameReviveViewTest, public ::testing::WithParamInterface<PeekCase> {};

TEST_P(RevivePeekTest, HidesThePopUpWhileHeldAndStopsACountdownThatRuns) {
    runner.RunFor(GetParam().From);
    Pointer(engine::PointerPhase::Down);
    runner.Step();
    EXPECT_TRUE(board->IsPeeking());
    EXPECT_EQ(board->CanvasGroup->Alpha, 0.f);
    // The step that took the press already used one frame of the hold.
    runner.RunFor(GetParam().Hold - FRAME);
    Pointer(engine::PointerPhase::Up);
    runner.Step();
    // The pop-up is back in full in the frame of the release, with no second fade.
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
    // Heard in the frame of the release, without the wait for an ad that the watch button brings.
    EXPECT_EQ(owner.Calls, std::vector<std::string>{"ReviveExpired"});
}

} // namespace
} // namespace tenfold::test
