/*
 * Follows a rewarded ad from Show to its end and checks what the listener hears, what is logged
 * and when the ad is idle again. The first group runs over the demo network, frame by frame, with
 * real waiting and a close button. The second feeds the ad's handlers by hand in chosen orders,
 * without a world. In both, the listener hears one shown call, followed by one hidden call that
 * says whether the reward was earned, unless the display fails.
 */
#include "game/ads/RewardedAd.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsTestSupport.h"
#include "game/ads/DemoAdsFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tenfold::test {
namespace {

using Lines = std::vector<std::string>;

const AdReward REVIVE{"game_revive", "game_revive", "collection", 1};

// The rewarded ad over the demo network: what the waiting screen hears, what is logged, what is paid.
class RewardedAdDemoTest : public DemoAdsFixture {
protected:
    // Amount and label come from the network's reward event, not from the offer passed to Show. An
    // event of 3 "gem" would read "Reward: 3 gem".
    std::string RewardLine() const {
        return "[INFO][ADS] Received Reward :: Reward = Reward: 1 reward :: Ad Unit ID = " +
               Config.REWARDED_AD_ID;
    }
    std::string ClosedLine() const {
        return "[INFO][ADS] Closed Ad :: Ad Unit ID = " + Config.REWARDED_AD_ID;
    }

    // Goes through the real input path: down and up are queued at the button's position and
    // handled in the Step that follows. The ad must be on screen, otherwise the helper fails at
    // the missing card.
    void PressCloseButton() {
        platform::DemoAdCard* card = Network->ActiveCard();
        ASSERT_NE(card, nullptr);
        const engine::Vec3 at = card->CloseButton->GetNode().WorldPosition();
        World.QueuePointer({engine::PointerPhase::Down, {at.x, at.y}});
        World.QueuePointer({engine::PointerPhase::Up, {at.x, at.y}});
        Runner.Step();
    }
};

TEST_F(RewardedAdDemoTest, WatchedToTheEndPaysOnceAndHidesWithTrue) {
    BootReady();
    // Marks where the log stands before Show, so that lines from start-up are left out of the
    // comparison below.
    const size_t logMark = Log.AdLines().size();
    const int64_t showFrame = Frame();

    ASSERT_TRUE(Rewarded.Show(REVIVE, &Listener));
    EXPECT_TRUE(Rewarded.AdShowing());
    ASSERT_TRUE(RewardData.AdReward.has_value());
    EXPECT_EQ(*RewardData.AdReward, REVIVE);
    EXPECT_EQ(AdPlacement.Value, "game_revive");
    EXPECT_TRUE(Listener.Entries.empty()) << "nothing is heard inside Show";

    ASSERT_TRUE(Runner.RunUntil([this] { return Network->ActiveCard() == nullptr; }, 10.0));
    // Keeps running after the card has gone, so that a second reward or hidden call would be
    // caught.
    Runner.RunFor(5.0);

    EXPECT_EQ(Listener.Entries, (Lines{"shown true game_revive", "hidden true game_revive"}));
    EXPECT_GT(Listener.FrameOf("shown true game_revive"), showFrame);
    // Watched 2 s of countdown before the reward.
    EXPECT_GE(Listener.FrameOf("hidden true game_revive") - Listener.FrameOf("shown true game_revive"), 120);
    EXPECT_FALSE(Rewarded.AdShowing());
    // The close after the reward finds no listener: not even the close line.
    const Lines adLines = Log.AdLines();
    EXPECT_EQ(Lines(adLines.begin() + static_cast<std::ptrdiff_t>(logMark), adLines.end()),
              Lines{RewardLine()});
    EXPECT_EQ(Log.LevelOf(RewardLine()), engine::LogLevel::Info);
    EXPECT_EQ(AdTimer.Value, static_cast<int32_t>(Clock.Now)) << "the reward resets the ad timer";
}

TEST_F(RewardedAdDemoTest, ClosedEarlyWithTheButtonPaysNothingAndHidesWithFalse) {
    BootReady();
    ASSERT_TRUE(Rewarded.Show(REVIVE, &Listener));
    // Half of the 2.0 s needed for the reward, so the close comes before anything has been earned.
    Runner.RunFor(1.0);
    PressCloseButton();
    Runner.RunFor(5.0);

    EXPECT_EQ(Listener.Entries, (Lines{"shown true game_revive", "hidden false game_revive"}));
    const Lines adLines = Log.AdLines();
    EXPECT_EQ(std::count(adLines.begin(), adLines.end(), ClosedLine()), 1);
    EXPECT_EQ(std::count(adLines.begin(), adLines.end(), RewardLine()), 0);
    EXPECT_FALSE(Rewarded.AdShowing());
    EXPECT_EQ(Network->ActiveCard(), nullptr);
}

TEST_F(RewardedAdDemoTest, NoAdReadyReturnsFalseWithoutCallbackAndAsksForOne) {
    auto settings = QuickSettings();
    // With a fill rate of 0 no load finds an ad, so none can be ready.
    settings.FillRate = 0.0;
    Boot(settings);
    Runner.RunFor(1.0);
    // Read after start-up has made its own requests, so that the increase checked below comes from
    // Show.
    const int loadsBefore = Network->LoadRequests(Config.REWARDED_AD_ID);

    EXPECT_FALSE(Rewarded.Show(REVIVE, &Listener));
    EXPECT_FALSE(Rewarded.AdShowing());
    EXPECT_GT(Network->LoadRequests(Config.REWARDED_AD_ID), loadsBefore);
    Runner.RunFor(3.0);
    EXPECT_TRUE(Listener.Entries.empty());
    EXPECT_EQ(Network->ShowRequests(), 0);
}

// Loads find nothing here, so an answer can only come from the skip path. Shown and hidden arrive
// in separate frames after Show returns, as they would with a real ad, and a third frame would
// reveal an extra call.
TEST_F(RewardedAdDemoTest, SkipAdsAnswersOnTheNextTwoFramesWithoutTheSdk) {
    auto settings = QuickSettings();
    settings.FillRate = 0.0;
    Boot(settings);
    SkipAds.Value = true;
    const int64_t showFrame = Frame();

    ASSERT_TRUE(Rewarded.Show(REVIVE, &Listener));
    Runner.Steps(3);

    EXPECT_EQ(Listener.Entries, (Lines{"shown true game_revive", "hidden true game_revive"}));
    EXPECT_EQ(Listener.FrameOf("shown true game_revive"), showFrame + 1);
    EXPECT_EQ(Listener.FrameOf("hidden true game_revive"), showFrame + 2);
    EXPECT_FALSE(Rewarded.AdShowing());
    EXPECT_EQ(Network->ShowRequests(), 0);
    EXPECT_EQ(Network->ActiveCard(), nullptr);
}

// Show still returns true, because an ad was ready and the failure is only known later. The
// listener hears shown with false and no hidden call, so a caller must treat that as the end.
TEST_F(RewardedAdDemoTest, DisplayFailureShowsFalseLogsAndReloads) {
    BootReady();
    Network->FailNextDisplays(1);
    const int loadsBefore = Network->LoadRequests(Config.REWARDED_AD_ID);

    ASSERT_TRUE(Rewarded.Show(REVIVE, &Listener));
    Runner.Steps(2);

    EXPECT_EQ(Listener.Entries, Lines{"shown false game_revive"});
    EXPECT_FALSE(Rewarded.AdShowing());
    const std::string line = "[ERROR][ADS] Failed To Display Ad :: Error = AdDisplayFailed :: Ad Unit ID = " +
                             Config.REWARDED_AD_ID;
    EXPECT_EQ(Log.AdLines().back(), line);
    EXPECT_EQ(Log.LevelOf(line), engine::LogLevel::Error);
    EXPECT_GT(Network->LoadRequests(Config.REWARDED_AD_ID), loadsBefore);
    // The failed ad is replaced without another Show. Two seconds leave ample room for the 0.5 s
    // load.
    EXPECT_TRUE(Runner.RunUntil([this] { return Network->IsRewardedAdReady(Config.REWARDED_AD_ID); }, 2.0));
}

// The listener throws while being told of the reward. The exception is caught and its text logged
// together with the placement, and the ad still becomes idle, so a failed grant does not block the
// next show.
TEST_F(RewardedAdDemoTest, ListenerFailingWhilePayingIsLoggedAndTheAdGoesIdle) {
    BootReady();
    Listener.ThrowOnHidden = "grant failed";
    ASSERT_TRUE(Rewarded.Show(REVIVE, &Listener));
    ASSERT_TRUE(Runner.RunUntil([this] { return Network->ActiveCard() == nullptr; }, 10.0));

    // Still the last line after the card has closed, since the close finds no listener and logs
    // nothing.
    EXPECT_EQ(Log.AdLines().back(),
              "[ERR][RewardedAd] Couldn't give rewards from source: game_revive :: grant failed");
    EXPECT_FALSE(Rewarded.AdShowing());
}

// The rewarded handlers fed by hand, event by event, over an SDK that only records.
struct EventCase {
    // More than a label: the test looks for "no listener" in it to decide whether to call Show, so
    // renaming a case can change what it does.
    const char* Name;
    std::vector<const char*> Events;
    Lines Heard;
    // Only the start of each expected line; the test appends the unit id.
    std::vector<const char*> Logged;
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.Name;
}

class RewardedAdEventsTest : public ::testing::TestWithParam<EventCase> {};

// No scheduler or ad timer is bound, so what is heard and logged comes straight from the handler
// calls, within the loop.
TEST_P(RewardedAdEventsTest, ListenerHearsAndLogs) {
    const EventCase& c = GetParam();
    Journal journal;
    RecordingAdSdk sdk(journal);
    String placement("AdPlacement");
    RewardedAd ad;
    ad.Sdk = &sdk;
    ad.AdUnitId = "aaaaaaaaaaaaaaaa";
    ad.AdPlacement = &placement;
    sdk.Ready[ad.AdUnitId] = true;
    RecordingListener listener;
    LogCapture log;
    const bool withListener = std::string(c.Name).find("no listener") == std::string::npos;
    if (withListener) {
        ASSERT_TRUE(ad.Show("number_upgrade", &listener));
    }
    const platform::AdInfo info{ad.AdUnitId, "REWARDED", "DemoNetwork", "number_upgrade", 0.01};
    // Turning each entry into a std::string makes the comparisons below compare text and not
    // pointers.
    for (const std::string event : c.Events) {
        if (event == "displayed") {
            ad.OnDisplayed(ad.AdUnitId, info);
        } else if (event == "reward") {
            ad.OnReceivedReward(ad.AdUnitId, {"gem", 3}, info);
        } else if (event == "hidden") {
            ad.OnHidden(ad.AdUnitId, info);
        } else if (event == "display failed") {
            ad.OnFailedToDisplay(ad.AdUnitId, {platform::AdErrorCode::FullscreenAdNotReady, "x"}, info);
        }
    }
    EXPECT_EQ(listener.Entries, c.Heard);
    Lines logged;
    for (const char* line : c.Logged) {
        logged.push_back(std::string(line) + ad.AdUnitId);
    }
    EXPECT_EQ(log.AdLines(), logged);
    EXPECT_FALSE(ad.AdShowing());
}

// Whichever of reward and close comes first decides the outcome. After a reward the close is
// ignored; after a close a late reward pays nothing and logs nothing. Without a listener, the same
// events leave no trace at all.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RewardedAdEventsTest,
    ::testing::Values(
        EventCase{"reward before close",
                  {"displayed", "reward", "hidden"},
                  {"shown true number_upgrade", "hidden true number_upgrade"},
                  {"[INFO][ADS] Received Reward :: Reward = Reward: 3 gem :: Ad Unit ID = "}},
        EventCase{"close before reward",
                  {"displayed", "hidden", "reward"},
                  {"shown true number_upgrade", "hidden false number_upgrade"},
                  {"[INFO][ADS] Closed Ad :: Ad Unit ID = "}},
        EventCase{"display failed",
                  {"display failed", "hidden"},
                  {"shown false number_upgrade"},
                  {"[ERROR][ADS] Failed To Display Ad :: Error = FullscreenAdNotReady :: Ad Unit ID = "}},
        EventCase{"no listener", {"displayed", "reward", "hidden"}, {}, {}}),
    [](const ::testing::TestParamInfo<EventCase>& param) {
        // Test names may not contain spaces, so "reward before close" becomes
        // "reward_before_close".
        std::string name = param.param.Name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(AdRewardDataTest, KeepsItsOwnCopyOfTheLatestReward) {
    AdRewardData data;
    EXPECT_FALSE(data.AdReward.has_value());
    AdReward offer{"powerup_Hammer", "powerup_Hammer", "boosters", 2};
    data.SetReward(offer);
    // Changes the caller's object after it was stored. The stored reward must still read
    // "powerup_Hammer" with an amount of 2, and it follows the offer only when SetReward is called
    // on the data again.
    offer.SetReward("number_upgrade", "extra_rocket", "collection", 1);
    EXPECT_EQ(*data.AdReward, (AdReward{"powerup_Hammer", "powerup_Hammer", "boosters", 2}));
    data.SetReward(offer);
    EXPECT_EQ(*data.AdReward, offer);
}

} // namespace
} // namespace tenfold::test
