/*
 * Checks the start-up of the ad, social and attribution SDKs: the order of the calls, the progress
 * it reports and how it ends when no callback comes. In the first fixture the SDKs and the
 * progress callback write into one journal, so order across them can be compared as text; tests
 * raise each callback by hand and take the journal after each step. A second fixture repeats the
 * start-up over demo SDKs that answer on their own timing. The last test checks the validation of
 * the settings.
 */
#include "game/ads/MonetizationSdks.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/ads/AdSdkConfig.h"
#include "game/ads/AdsTestSupport.h"
#include "game/ads/BannerAd.h"
#include "game/ads/DemoAdsFixture.h"
#include "game/ads/InterstitialAd.h"
#include "game/ads/RewardedAd.h"
#include "game/config/AdSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tenfold::test {
namespace {

// The start-up over SDKs that only record into one journal; the progress goes into the journal too.
class MonetizationSdksTest : public ::testing::Test {
protected:
    // Only connects things: start-up itself waits for the first Runner.Step, so a test can still
    // change Config or add a log capture before it.
    void SetUp() override {
        Rewarded.Sdk = &Ad;
        Rewarded.AdUnitId = Config.REWARDED_AD_ID;
        Interstitial.Sdk = &Ad;
        Interstitial.AdUnitId = Config.INTER_AD_ID;
        Interstitial.NoAdsBoosterActive = &NoAdsBooster;
        for (FullScreenAd* ad :
             {static_cast<FullScreenAd*>(&Rewarded), static_cast<FullScreenAd*>(&Interstitial)}) {
            ad->BindScheduler(&World.GetScheduler());
            ad->AdPlacement = &Placement;
        }
        Banner.Sdk = &Ad;
        Banner.AdUnitId = Config.BANNER_AD_ID;
        engine::Node& node = World.CreateNode("MonetizationSdks");
        Sdks = &node.AddComponent<MonetizationSdks>();
        Sdks->RewardedAd = &Rewarded;
        Sdks->BannerAd = &Banner;
        Sdks->InterstitialAd = &Interstitial;
        Sdks->SetUserCountry = [this](const std::string& country) {
            Calls.push_back("profile.SetCountry " + country);
        };
        Sdks->AdSdk = &Ad;
        Sdks->SocialSdk = &Social;
        Sdks->AttributionSdk = &Attribution;
        Sdks->Config = &Config;
        // One decimal turns 0.5 into "progress 0.5", so floating-point noise cannot break the text
        // comparison.
        Sdks->OnSdkProgress = [this](float progress) {
            char text[32];
            std::snprintf(text, sizeof text, "progress %.1f", static_cast<double>(progress));
            Calls.push_back(text);
        };
    }

    // Swapping empties the journal in place, so the recorders built on it go on writing to the
    // same object. Each check then sees only the calls made since the previous Take.
    Journal Take() {
        Journal taken;
        taken.swap(Calls);
        return taken;
    }

    engine::World World;
    engine::HeadlessRunner Runner{World};
    // Declared before the three recorders, which are constructed with it.
    Journal Calls;
    RecordingAdSdk Ad{Calls};
    RecordingSocialSdk Social{Calls};
    RecordingAttribution Attribution{Calls};
    AdSdkConfig Config = AdSettings::SdkConfig();
    Bool NoAdsBooster{"NoAdsBoosterActive"};
    String Placement{"AdPlacement"};
    RewardedAd Rewarded;
    InterstitialAd Interstitial;
    BannerAd Banner;
    MonetizationSdks* Sdks = nullptr;
};

TEST_F(MonetizationSdksTest, StartsTheSdksInOrderAndReportsProgress) {
    const std::string rewarded = "ad.LoadRewardedAd " + Config.REWARDED_AD_ID;
    const std::string inter = "ad.LoadInterstitial " + Config.INTER_AD_ID;
    Runner.Step();
    // The key must be set before the ad SDK is initialised. Both loads are requested in this frame
    // already, without waiting for the callback.
    EXPECT_EQ(Take(), (Journal{"progress 0.0", "ad.SetSdkKey " + Config.SDK_KEY, "ad.InitializeSdk", rewarded,
                               inter}));

    // Social and attribution start only from this callback, each adding 0.5 to the progress, and
    // both loads are requested a second time.
    Ad.ReportInitialised();
    EXPECT_EQ(Take(), (Journal{"social.Initialize", "progress 0.5",
                               "attribution.Start " + Config.ATTRIBUTION_APP_TOKEN +
                                   " production verbose Attribution",
                               "progress 1.0", rewarded, inter}));

    // The country is read from the ad SDK's configuration, but only after the social SDK has
    // completed.
    Social.Complete();
    EXPECT_EQ(Take(), (Journal{"social.ActivateApp", "ad.GetSdkConfiguration", "profile.SetCountry FR"}));

    // The attribution callback adds another 0.5, so progress runs past 1 to 1.5 and is not
    // clamped.
    Attribution.ReportAttribution();
    EXPECT_EQ(Take(), Journal{"progress 1.5"});
    EXPECT_FLOAT_EQ(Sdks->SdkProgress(), 1.5f);

    Runner.RunFor(5.0);
    EXPECT_EQ(Take(), Journal{"progress 1.0"}) << "the time-out sets exactly 1, whatever came before";
}

TEST_F(MonetizationSdksTest, WithoutAnyCallbackOnlyTheTimeOutFinishesTheBar) {
    Runner.Step();
    // Drops the first frame's calls, so the journal is empty while the test waits for the
    // time-out.
    Take();
    // 5 s of game time after the start, within a frame.
    Runner.RunFor(5.0 - 2.0 / 60.0);
    EXPECT_EQ(Sdks->SdkProgress(), 0.f);
    EXPECT_TRUE(Calls.empty());
    // The wait above stops two frames short, at about 4.97 s. Three more frames at 60 per second
    // cross the 5 s mark.
    Runner.Steps(3);
    EXPECT_EQ(Sdks->SdkProgress(), 1.f);
    EXPECT_EQ(Take(), Journal{"progress 1.0"});
    Runner.RunFor(10.0);
    EXPECT_TRUE(Calls.empty()) << "no social or attribution start and no second load without the ad SDK";
}

TEST_F(MonetizationSdksTest, ConnectsEachAdEventOnceAfterInitialisation) {
    Runner.Step();
    // Lists the subscriber counts: seven interstitial events, eight rewarded ones and a single sum
    // for the banner, 16 entries in all. The expected lists below depend on this order.
    const auto counts = [this] {
        const platform::FullScreenAdEvents& i = Ad.Interstitial;
        const platform::RewardedAdEvents& r = Ad.Rewarded;
        const platform::BannerAdEvents& b = Ad.Banner;
        return std::vector<size_t>{i.OnAdDisplayed.Count(),
                                   i.OnAdDisplayFailed.Count(),
                                   i.OnAdLoadFailed.Count(),
                                   i.OnAdHidden.Count(),
                                   i.OnAdLoaded.Count(),
                                   i.OnAdClicked.Count(),
                                   i.OnAdRevenuePaid.Count(),
                                   r.OnAdDisplayed.Count(),
                                   r.OnAdDisplayFailed.Count(),
                                   r.OnAdLoadFailed.Count(),
                                   r.OnAdHidden.Count(),
                                   r.OnAdReceivedReward.Count(),
                                   r.OnAdLoaded.Count(),
                                   r.OnAdClicked.Count(),
                                   r.OnAdRevenuePaid.Count(),
                                   b.OnAdLoaded.Count() + b.OnAdLoadFailed.Count() + b.OnAdClicked.Count() +
                                       b.OnAdRevenuePaid.Count()};
    };
    EXPECT_EQ(counts(), std::vector<size_t>(16, 0));
    Ad.ReportInitialised();
    Ad.ReportInitialised();
    // Initialisation is reported twice, yet each count is at most 1, so the handlers are connected
    // once. The zeros are the clicked and revenue events and the banner's events, which start-up
    // leaves unconnected.
    EXPECT_EQ(counts(), (std::vector<size_t>{1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0}));

    // Each format's events reach its own asset.
    RecordingListener listener;
    Ad.Ready[Config.REWARDED_AD_ID] = true;
    ASSERT_TRUE(Rewarded.Show("game_revive", &listener));
    // Sent with the rewarded unit's id on purpose: the id would match, so only the separate
    // connections keep the rewarded listener from hearing it.
    Ad.Interstitial.OnAdDisplayed.Invoke(Config.REWARDED_AD_ID, {});
    EXPECT_TRUE(listener.Entries.empty());
    Ad.Rewarded.OnAdDisplayed.Invoke(Config.REWARDED_AD_ID, {});
    // The reward alone produces the hidden call; no hidden event is raised here.
    Ad.Rewarded.OnAdReceivedReward.Invoke(Config.REWARDED_AD_ID, {"gem", 1}, {});
    EXPECT_EQ(listener.Entries,
              (std::vector<std::string>{"shown true game_revive", "hidden true game_revive"}));
    ASSERT_EQ(listener.Senders.size(), 2u);
    EXPECT_EQ(listener.Senders[0], &Rewarded);
}

TEST_F(MonetizationSdksTest, MalformedSettingsAreReportedByName) {
    // Twelve characters where 86 are required. It is changed before the first Step because that is
    // when start-up reads and checks the settings.
    Config.SDK_KEY = "demo-sdk-key";
    LogCapture log;
    Runner.Step();
    ASSERT_EQ(log.AdLines().size(), 1u);
    EXPECT_EQ(
        log.AdLines()[0].rfind("[ERR][ADS] Ad setting SDK_KEY must be 86 letters, digits or hyphens", 0), 0u)
        << log.AdLines()[0];
    EXPECT_EQ(Ad.Count("ad.SetSdkKey demo-sdk-key"), 1) << "the start-up still goes on";
}

// The same start-up over the demo SDKs, on their own timing.
class MonetizationSdksDemoTest : public DemoAdsFixture {};

TEST_F(MonetizationSdksDemoTest, DemoSdksFinishBeforeTheTimeOutAndSetTheCountry) {
    Boot();
    EXPECT_EQ(Progress, 0.f);
    // The demo callbacks arrive well within these 2 s, giving 0.5 + 0.5 + 0.5 = 1.5. The 3.1 s
    // further down bring the total to 5.1 s, past the time-out, which sets the progress back to 1.
    Runner.RunFor(2.0);
    EXPECT_FLOAT_EQ(Progress, 1.5f);
    EXPECT_EQ(Country, "DE");
    EXPECT_EQ(Social->ActivationCount(), 1);
    EXPECT_TRUE(Attribution->IsStarted());
    EXPECT_TRUE(Network->IsRewardedAdReady(Config.REWARDED_AD_ID));
    EXPECT_TRUE(Network->IsInterstitialReady(Config.INTER_AD_ID));
    // Start-up loads the two full-screen ads but creates no banner.
    EXPECT_FALSE(Network->HasBanner(Config.BANNER_AD_ID));
    Runner.RunFor(3.1);
    EXPECT_FLOAT_EQ(Progress, 1.f);
}

TEST(AdSdkConfigTest, ShippedSettingsAreWellFormedAndEachMalformedOneIsNamed) {
    EXPECT_TRUE(AdSettings::SdkConfig().Problems().empty());
    struct Case {
        const char* Name;
        // A pointer to member lets one loop damage a different setting in each pass.
        std::string AdSdkConfig::*Field;
        const char* Value;
    };
    for (const Case c :
         {Case{"SDK_KEY", &AdSdkConfig::SDK_KEY, "short"},
          Case{"REWARDED_AD_ID", &AdSdkConfig::REWARDED_AD_ID, "DE00000000000001"},
          Case{"INTER_AD_ID", &AdSdkConfig::INTER_AD_ID, "de0000000000000g"},
          Case{"APPOPEN_AD_ID", &AdSdkConfig::APPOPEN_AD_ID, "de0000000000001"},
          Case{"BANNER_AD_ID", &AdSdkConfig::BANNER_AD_ID, ""},
          Case{"ATTRIBUTION_APP_TOKEN", &AdSdkConfig::ATTRIBUTION_APP_TOKEN, "tenfold-demo"}}) {
        // Starts again from valid settings each time, so the damaged field has to be the only
        // problem reported.
        AdSdkConfig config = AdSettings::SdkConfig();
        // The dot binds tighter than .*, so this reads as config.*(c.Field).
        config.*c.Field = c.Value;
        const std::vector<std::string> problems = config.Problems();
        ASSERT_EQ(problems.size(), 1u) << c.Name;
        EXPECT_EQ(problems[0].rfind(std::string(c.Name) + " must be", 0), 0u) << problems[0];
    }
}

} // namespace
} // namespace tenfold::test
