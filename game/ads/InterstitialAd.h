#pragma once

#include "game/ads/FullScreenAd.h"

#include <cstdint>

namespace tenfold {

class Bool;
class DBBool;
class Int;

// The interstitial ad, paced by the ad timer (at least InterstitialInterval seconds between two) and switched
// off by the stored remove-ads flag or a running no-ads booster.
class InterstitialAd final : public FullScreenAd {
public:
    InterstitialAd() { LoadingDelaySeconds = 15; }

    DBBool* RemoveAds = nullptr;
    Int* InterstitialInterval = nullptr;
    Bool* NoAdsBoosterActive = nullptr;

    // Every attempt that passes the time gate restarts the interval, also when nothing is shown after it.
    bool Show(const std::string& placement, IFullScreenAd* listener) override;
    // Restarts the ad timer, then asks for an ad when none is ready.
    void Load() override;
    bool IsAdLoaded() override { return IsInterstitialAdLoaded(); }
    bool IsInterstitialAdLoaded();

    // An in-level interstitial: shown without any gate (guard it with InGameTimerPassed); always true.
    bool ShowInGameAd(const std::string& placement, IFullScreenAd* listener);
    // Strictly more than `inGameAdInterval` seconds since the ad timer, an ad ready, ads not switched off.
    // `minInGameLevelRequired` takes no part in the decision.
    bool InGameTimerPassed(int32_t inGameAdInterval, int32_t minInGameLevelRequired);
    bool HasRemoveAds();
    // At least InterstitialInterval seconds since the ad timer (equal passes).
    bool HasTimePassed() const;
    // true: the next interstitial is due at once; false: a full interval must pass again.
    void TemperInterstitialTime(bool expireOrReset);

    void OnHidden(const std::string& adUnitId, const platform::AdInfo& adInfo) override;
    void OnReceivedReward(const std::string& adUnitId, const platform::Reward& reward,
                          const platform::AdInfo& adInfo) override;

private:
    int32_t SecondsSinceAdTimer() const;

    bool _reportedMissingBooster = false;
};

} // namespace tenfold
