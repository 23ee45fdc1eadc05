#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "platform/ads/AdEvents.h"
#include "platform/ads/AdSdkTypes.h"

#include <string>

namespace platform {

// The ad mediation SDK as the game uses it: a key, one initialisation that reports the device's country,
// and per ad unit: load, ready check and show with a placement name. Results come back through the event
// channels, never through return values, and never from inside the call that caused them.
class IAdSdk {
public:
    virtual ~IAdSdk() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual SdkConfiguration GetSdkConfiguration() const = 0;
    virtual engine::Event<const SdkConfiguration&>& OnSdkInitialized() = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;
    virtual FullScreenAdEvents& InterstitialEvents() = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
    virtual RewardedAdEvents& RewardedEvents() = 0;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual BannerAdEvents& BannerEvents() = 0;

    // The SDK's own screen that lists its state, for testers.
    virtual void ShowMediationDebugger() = 0;
};

} // namespace platform
