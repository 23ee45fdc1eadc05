/*
 * Brings the SDKs up in a chain and connects ad events to the ad objects. Start runs the timeout
 * beside the ad SDK's initialisation, and that SDK's report leads through OnAdSdkInitialized to
 * PostAdSdkInit, where the social SDK, attribution, event handlers and second ad request follow.
 * Progress is one shared sum: initialisation and InitAttribution add a step each, 0.5 + 0.5 = 1,
 * and a later attribution report may lift it to 1.5. SDK callbacks into this component go through
 * weak references, while ad events go straight to the ads.
 */
#include "game/ads/MonetizationSdks.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WeakRef.h"
#include "game/ads/AdSdkConfig.h"
#include "game/ads/BannerAd.h"
#include "game/ads/InterstitialAd.h"
#include "game/ads/RewardedAd.h"
#include "platform/ads/IAdSdk.h"
#include "platform/attribution/IAttributionSdk.h"
#include "platform/social/ISocialSdk.h"

#include <utility>

namespace tenfold {

void MonetizationSdks::Start() {
    // Tells OnSdkProgress the starting value before any step can add to it.
    SetProgress(0.f);
    // Started ahead of the SDK so that the loading screen is released even when InitAdSdk returns
    // early or no report comes.
    StartRoutine(Timeout());
    ReportConfigProblems();
    InitAdSdk();
}

void MonetizationSdks::ReportConfigProblems() const {
    if (Config == nullptr) {
        engine::Log::Error("[ERR][ADS] No ad SDK settings bound; the SDKs start with empty keys");
        return;
    }
    for (const std::string& problem : Config->Problems()) {
        engine::Log::Error("[ERR][ADS] Ad setting " + problem);
    }
}

void MonetizationSdks::SetProgress(float progress) {
    _sdkProgress = progress;
    if (OnSdkProgress) {
        OnSdkProgress(_sdkProgress);
    }
}

engine::Routine MonetizationSdks::Timeout() {
    co_await engine::Wait(TIMEOUT_SECONDS);
    // Sets the value instead of adding, so a start-up stuck at 0 ends at 1; a sum already at 1.5
    // drops to 1, which still counts as done. Steps that arrive later add on top.
    SetProgress(1.f);
}

void MonetizationSdks::InitAdSdk() {
    if (AdSdk == nullptr) {
        engine::Log::Error("[ERR][ADS] No ad SDK bound; ads stay off");
        return;
    }
    // The SDK keeps its subscribers for the whole run; a weak reference keeps a late call harmless.
    const engine::WeakRef<MonetizationSdks> self(this);
    auto onInitialized = [self](const platform::SdkConfiguration& configuration) {
        if (MonetizationSdks* sdks = self.Get()) {
            sdks->OnAdSdkInitialized(configuration);
        }
    };
    // Subscribed before InitializeSdk, or a report made during that call would be missed.
    AdSdk->OnSdkInitialized().Add(std::move(onInitialized));
    AdSdk->SetSdkKey(Config != nullptr ? Config->SDK_KEY : std::string());
    AdSdk->InitializeSdk();
    LoadAds();
}

void MonetizationSdks::OnAdSdkInitialized(const platform::SdkConfiguration& configuration) {
    (void)configuration;
    // A second report would connect every ad event twice.
    if (_adSdkInitialized) {
        return;
    }
    _adSdkInitialized = true;
    PostAdSdkInit();
}

void MonetizationSdks::PostAdSdkInit() {
    if (SocialSdk != nullptr) {
        const engine::WeakRef<MonetizationSdks> self(this);
        auto onSocialReady = [self] {
            MonetizationSdks* sdks = self.Get();
            if (sdks == nullptr) {
                return;
            }
            sdks->SocialSdk->ActivateApp();
            // Reads the configuration afresh, as the reference given to the initialisation handler
            // may be gone by the time the social SDK answers.
            sdks->SetAdvertiserTrackingStatus(sdks->AdSdk->GetSdkConfiguration());
        };
        SocialSdk->Initialize(std::move(onSocialReady));
    }
    AddProgress(PROGRESS_STEP);
    InitAttribution();
    // Connected before LoadAds so that the results of this second request reach the ads.
    RegisterAdEventCallbacks();
    LoadAds();
}

void MonetizationSdks::InitAttribution() {
    platform::AttributionConfig config(Config != nullptr ? Config->ATTRIBUTION_APP_TOKEN : std::string(),
                                       platform::AttributionEnvironment::Production);
    const engine::WeakRef<MonetizationSdks> self(this);
    config.AttributionChanged = [self](const platform::AttributionData& attribution) {
        if (MonetizationSdks* sdks = self.Get()) {
            sdks->OnAttributionChanged(attribution);
        }
    };
    config.CallbackObjectName = platform::AttributionConfig::DEFAULT_CALLBACK_OBJECT;
    config.LogLevel = platform::AttributionLogLevel::Verbose;
    if (AttributionSdk != nullptr) {
        AttributionSdk->Start(std::move(config));
    }
    // Counted with or without an attribution SDK, so its absence cannot hold progress at 0.5.
    AddProgress(PROGRESS_STEP);
}

void MonetizationSdks::OnAttributionChanged(const platform::AttributionData& attribution) {
    (void)attribution;
    AddProgress(PROGRESS_STEP);
}

void MonetizationSdks::SetAdvertiserTrackingStatus(const platform::SdkConfiguration& configuration) {
    if (SetUserCountry) {
        SetUserCountry(configuration.CountryCode);
    }
}

namespace {

// The events every full-screen format shares, each forwarded to the ad asset of that format.
void RegisterFullScreenEvents(platform::FullScreenAdEvents& events, FullScreenAd& target) {
    // The handlers copy this plain pointer, so the ad must outlive the subscriptions. Calls
    // through the base type still reach the overrides, such as RewardedAd::OnHidden.
    FullScreenAd* ad = &target;
    events.OnAdDisplayed.Add(
        [ad](const std::string& id, const platform::AdInfo& info) { ad->OnDisplayed(id, info); });
    events.OnAdDisplayFailed.Add(
        [ad](const std::string& id, const platform::AdErrorInfo& error, const platform::AdInfo& info) {
            ad->OnFailedToDisplay(id, error, info);
        });
    events.OnAdLoadFailed.Add(
        [ad](const std::string& id, const platform::AdErrorInfo& error) { ad->OnAdLoadFailed(id, error); });
    events.OnAdHidden.Add(
        [ad](const std::string& id, const platform::AdInfo& info) { ad->OnHidden(id, info); });
    events.OnAdLoaded.Add(
        [ad](const std::string& id, const platform::AdInfo& info) { ad->OnAdLoaded(id, info); });
}

} // namespace

void MonetizationSdks::RegisterAdEventCallbacks() {
    RegisterInterstitialEvents();
    RegisterRewardedEvents();
}

void MonetizationSdks::RegisterInterstitialEvents() {
    if (InterstitialAd != nullptr) {
        RegisterFullScreenEvents(AdSdk->InterstitialEvents(), *InterstitialAd);
    }
}

void MonetizationSdks::RegisterRewardedEvents() {
    tenfold::RewardedAd* ad = RewardedAd;
    if (ad == nullptr) {
        return;
    }
    // AdSdk needs no check here: this runs only after its own initialisation report.
    platform::RewardedAdEvents& events = AdSdk->RewardedEvents();
    RegisterFullScreenEvents(events, *ad);
    // Only the rewarded format gets this handler; it is what leads to AdHidden with true.
    events.OnAdReceivedReward.Add(
        [ad](const std::string& id, const platform::Reward& reward, const platform::AdInfo& info) {
            ad->OnReceivedReward(id, reward, info);
        });
}

void MonetizationSdks::LoadAds() {
    if (RewardedAd != nullptr) {
        RewardedAd->Load();
    }
    if (InterstitialAd != nullptr) {
        InterstitialAd->Load();
    }
    if (BannerAd != nullptr) {
        BannerAd->CreateBanner();
        BannerAd->Show();
    }
}

} // namespace tenfold
