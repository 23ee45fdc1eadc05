/*
 * Wires the rewarded, interstitial and banner assets to shared variables and a hand-moved Unix
 * clock, then starts them over demo SDKs with short, fixed timings. SetUp does the wiring that
 * needs no SDK. A test then calls Boot, or BootReady when it needs loaded ads, because the assets
 * get their SDK pointer only there. After that the test steps Runner and reads Listener, Log,
 * Country and Progress.
 */
#pragma once

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/RandomGenerator.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/ads/AdRewardData.h"
#include "game/ads/AdSdkConfig.h"
#include "game/ads/AdsTestSupport.h"
#include "game/ads/BannerAd.h"
#include "game/ads/InterstitialAd.h"
#include "game/ads/MonetizationSdks.h"
#include "game/ads/RewardedAd.h"
#include "game/config/AdSettings.h"
#include "game/variables/Bool.h"
#include "game/variables/DBBool.h"
#include "game/variables/Int.h"
#include "game/variables/String.h"
#include "platform/ads/DemoAdNetwork.h"
#include "platform/attribution/DemoAttribution.h"
#include "platform/social/DemoSocialSdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tenfold::test {

// The ad assets wired as the game wires them, started by MonetizationSdks over the demo SDKs, and driven
// frame by frame.
class DemoAdsFixture : public ::testing::Test {
protected:
    // Start-up ends at about 0.1 s and the first load at 0.1 + 0.5 = 0.6 s, well inside the 5 s
    // that BootReady waits. Tests rely on these numbers: a rewarded ad must be watched for 2.0 s,
    // and "DE" is the country they expect.
    static platform::DemoAdNetwork::Settings QuickSettings() {
        platform::DemoAdNetwork::Settings settings;
        settings.InitSeconds = 0.1;
        settings.LoadSeconds = 0.5;
        settings.RewardedSeconds = 2.0;
        settings.InterstitialSeconds = 1.0;
        settings.AutoClose = true;
        settings.CloseDelaySeconds = 0.5;
        settings.CountryCode = "DE";
        return settings;
    }

    void SetUp() override {
        // Both full-screen ads share one timer, skip flag and placement, so a reward that resets
        // the timer also restarts the interstitial's interval. The casts give the braced list a
        // single element type.
        for (FullScreenAd* ad :
             {static_cast<FullScreenAd*>(&Rewarded), static_cast<FullScreenAd*>(&Interstitial)}) {
            ad->BindScheduler(&World.GetScheduler());
            ad->BindAdTimer(&AdTimer);
            ad->SkipAds = &SkipAds;
            ad->AdPlacement = &AdPlacement;
            ad->UnixNow = Clock.Source();
        }
        Rewarded.AdRewardData = &RewardData;
        Rewarded.AdUnitId = Config.REWARDED_AD_ID;
        Interstitial.AdUnitId = Config.INTER_AD_ID;
        Interstitial.RemoveAds = &RemoveAds;
        Interstitial.InterstitialInterval = &Interval;
        Interstitial.NoAdsBoosterActive = &NoAdsBooster;
        Banner.RemoveAds = &RemoveAds;
        Banner.NoAdsBoosterActive = &NoAdsBooster;
        Banner.AdUnitId = Config.BANNER_AD_ID;
    }

    // Makes the SDKs and the start-up component and runs the component's first frame.
    void Boot(platform::DemoAdNetwork::Settings settings = QuickSettings()) {
        Network = std::make_unique<platform::DemoAdNetwork>(World, settings, AdDraws);
        Social = std::make_unique<platform::DemoSocialSdk>(World.GetScheduler(), 0.1);
        Attribution = std::make_unique<platform::DemoAttribution>(World.GetScheduler(), 0.2);
        Rewarded.Sdk = Network.get();
        Interstitial.Sdk = Network.get();
        Banner.Sdk = Network.get();
        // The fields are filled before the Step at the end, since start-up begins in the
        // component's first frame and uses them there.
        engine::Node& node = World.CreateNode("MonetizationSdks");
        Sdks = &node.AddComponent<MonetizationSdks>();
        Sdks->RewardedAd = &Rewarded;
        Sdks->BannerAd = &Banner;
        Sdks->InterstitialAd = &Interstitial;
        Sdks->SetUserCountry = [this](const std::string& country) { Country = country; };
        Sdks->AdSdk = Network.get();
        Sdks->SocialSdk = Social.get();
        Sdks->AttributionSdk = Attribution.get();
        Sdks->Config = &Config;
        Sdks->OnSdkProgress = [this](float progress) { Progress = progress; };
        Runner.Step();
    }

    // Boots and waits until both full-screen units hold an ad.
    void BootReady(platform::DemoAdNetwork::Settings settings = QuickSettings()) {
        Boot(std::move(settings));
        ASSERT_TRUE(Runner.RunUntil(
            [this] {
                return Network->IsRewardedAdReady(Config.REWARDED_AD_ID) &&
                       Network->IsInterstitialReady(Config.INTER_AD_ID);
            },
            5.0));
    }

    int64_t Frame() const { return World.GetClock().FrameCount(); }

    // Declared first, so destroyed last: the runner, the listener and the demo SDKs are built on
    // it or its parts.
    engine::World World;
    engine::HeadlessRunner Runner{World};
    LogCapture Log;
    ManualUnixClock Clock;
    AdSdkConfig Config = AdSettings::SdkConfig();

    Int AdTimer{"LastAdShowTime"};
    Bool SkipAds{"SkipAds"};
    String AdPlacement{"AdPlacement"};
    DBBool RemoveAds{""};
    Int Interval{"InterstitialInterval", 60};
    Bool NoAdsBooster{"NoAdsBoosterActive"};
    AdRewardData RewardData;
    RewardedAd Rewarded;
    InterstitialAd Interstitial;
    BannerAd Banner;
    RecordingListener Listener{&World.GetClock()};

    // Handed to the network in Boot and declared above it, so it outlives the network.
    engine::RandomGenerator AdDraws{1};
    std::unique_ptr<platform::DemoAdNetwork> Network;
    std::unique_ptr<platform::DemoSocialSdk> Social;
    std::unique_ptr<platform::DemoAttribution> Attribution;
    // Not owned here: the component sits on its node in World, and the pointer stays null until
    // Boot.
    MonetizationSdks* Sdks = nullptr;
    std::string Country;
    // Start-up reports 0 first, so -1 means that no report has arrived yet.
    float Progress = -1.f;
};

} // namespace tenfold::test
