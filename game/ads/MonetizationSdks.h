#pragma once

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace platform {
class IAdSdk;
class IAttributionSdk;
class ISocialSdk;
struct AttributionData;
struct SdkConfiguration;
} // namespace platform

namespace tenfold {

class BannerAd;
class InterstitialAd;
class RewardedAd;
struct AdSdkConfig;

// Starts the ad SDK, then (once it reports initialised) the social and the attribution SDKs; connects the
// ad SDK's events to the ad assets, asks for the first ads twice (before and after initialisation), hands
// the device's country to the player profile and reports start-up progress to the loading screen. The
// loading screen never waits more than TIMEOUT_SECONDS of game time for it. Wire every field before the
// component's first frame: the start-up runs in Start.
class MonetizationSdks final : public engine::Component {
public:
    static constexpr double TIMEOUT_SECONDS = 5.0;
    static constexpr float PROGRESS_STEP = 0.5f;

    tenfold::RewardedAd* RewardedAd = nullptr;
    tenfold::BannerAd* BannerAd = nullptr;
    tenfold::InterstitialAd* InterstitialAd = nullptr;
    // The profile's country setter: the device's two-letter country code goes there.
    std::function<void(const std::string&)> SetUserCountry;

    platform::IAdSdk* AdSdk = nullptr;
    platform::ISocialSdk* SocialSdk = nullptr;
    platform::IAttributionSdk* AttributionSdk = nullptr;
    const AdSdkConfig* Config = nullptr;
    // Hears every change of the SDK progress (0 at start; it may exceed 1, which counts as done).
    std::function<void(float)> OnSdkProgress;

    float SdkProgress() const { return _sdkProgress; }

protected:
    void Start() override;

private:
    engine::Routine Timeout();
    void InitAdSdk();
    void OnAdSdkInitialized(const platform::SdkConfiguration& configuration);
    void PostAdSdkInit();
    void InitAttribution();
    void OnAttributionChanged(const platform::AttributionData& attribution);
    void SetAdvertiserTrackingStatus(const platform::SdkConfiguration& configuration);
    void RegisterAdEventCallbacks();
    void RegisterInterstitialEvents();
    void RegisterRewardedEvents();
    void LoadAds();
    void ReportConfigProblems() const;
    void SetProgress(float progress);
    void AddProgress(float amount) { SetProgress(_sdkProgress + amount); }

    float _sdkProgress = 0.f;
    bool _adSdkInitialized = false;
};

} // namespace tenfold
