/*
 * Decides whether an interstitial may run and hands the request to the SDK. Show takes it through
 * the time gate, the switch-offs and the skip switch before it looks for a ready ad, while
 * ShowInGameAd leaves the first two to a prior InGameTimerPassed. Both gates measure from one ad
 * timer, which Load also resets. The listener stays set while an ad is in progress, and OnHidden
 * tells it of the end and then lets it go.
 */
#include "game/ads/InterstitialAd.h"

#include "engine/core/Log.h"
#include "game/ads/IFullScreenAd.h"
#include "game/variables/Bool.h"
#include "game/variables/DBBool.h"
#include "game/variables/Int.h"
#include "platform/ads/IAdSdk.h"

namespace tenfold {

namespace {

// The ad timer holds 32-bit Unix seconds; differences wrap so that they stay right across the 2038 roll-over.
int32_t WrappingSub(int32_t a, int32_t b) {
    // Unsigned arithmetic wraps where signed overflow would be undefined: -2147483648 minus
    // 2147483647 gives 1, one second across the roll-over.
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

} // namespace

// Reads the timer unchecked, so callers first make sure that _lastAdShowTime is set.
int32_t InterstitialAd::SecondsSinceAdTimer() const {
    return WrappingSub(Now32(), _lastAdShowTime->Value);
}

bool InterstitialAd::Show(const std::string& placement, IFullScreenAd* listener) {
    SetPlacement(placement);
    if (!HasTimePassed()) {
        return false;
    }
    ResetAdTimer();
    if (HasRemoveAds()) {
        return false;
    }
    // Set before the skip or the SDK call, because OnHidden has nobody to tell when it finds no
    // listener.
    SetListener(listener);
    if (CanSkipAds()) {
        SkipShowAd();
        return true;
    }
    if (IsInterstitialAdLoaded()) {
        Sdk->ShowInterstitial(AdUnitId, placement);
        return true;
    }
    ClearListener();
    Load();
    return false;
}

void InterstitialAd::Load() {
    ResetAdTimer();
    IsInterstitialAdLoaded();
}

bool InterstitialAd::IsInterstitialAdLoaded() {
    if (Sdk == nullptr) {
        return false;
    }
    if (!Sdk->IsInterstitialReady(AdUnitId)) {
        Sdk->LoadInterstitial(AdUnitId);
    }
    return Sdk->IsInterstitialReady(AdUnitId);
}

bool InterstitialAd::ShowInGameAd(const std::string& placement, IFullScreenAd* listener) {
    SetPlacement(placement);
    SetListener(listener);
    if (CanSkipAds()) {
        SkipShowAd();
        return true;
    }
    if (Sdk != nullptr) {
        Sdk->ShowInterstitial(AdUnitId, placement);
    }
    return true;
}

bool InterstitialAd::InGameTimerPassed(int32_t inGameAdInterval, int32_t minInGameLevelRequired) {
    (void)minInGameLevelRequired;
    if (HasRemoveAds()) {
        return false;
    }
    if (!IsInterstitialAdLoaded()) {
        // Load restarts the timer too, so the in-level wait begins anew while no ad is ready.
        Load();
        return false;
    }
    if (_lastAdShowTime == nullptr) {
        return true;
    }
    return SecondsSinceAdTimer() > inGameAdInterval;
}

bool InterstitialAd::HasRemoveAds() {
    if (NoAdsBoosterActive == nullptr) {
        // A missing booster is logged once per object, and the stored flag still decides.
        if (!_reportedMissingBooster) {
            _reportedMissingBooster = true;
            engine::Log::Error("[ERR][InterstitialAd] NoAdsBoosterActive is not assigned; taken as false");
        }
    } else if (NoAdsBoosterActive->Value) {
        return true;
    }
    return RemoveAds != nullptr && RemoveAds->Value;
}

bool InterstitialAd::HasTimePassed() const {
    if (_lastAdShowTime == nullptr || InterstitialInterval == nullptr) {
        return true;
    }
    return SecondsSinceAdTimer() >= InterstitialInterval->Value;
}

void InterstitialAd::TemperInterstitialTime(bool expireOrReset) {
    if (!expireOrReset || InterstitialInterval == nullptr) {
        ResetAdTimer();
        return;
    }
    if (_lastAdShowTime != nullptr) {
        // Moves the timer back by one interval so that the gate's equal case passes: at 1000 with
        // an interval of 60 it stores 940, and 1000 - 940 = 60 is enough.
        _lastAdShowTime->SetValue(WrappingSub(Now32(), InterstitialInterval->Value));
    }
}

void InterstitialAd::OnHidden(const std::string& adUnitId, const platform::AdInfo& adInfo) {
    FullScreenAd::OnHidden(adUnitId, adInfo);
    IFullScreenAd* listener = _listener;
    if (listener == nullptr) {
        return;
    }
    listener->AdHidden(*this, true, CurrentPlacement());
    // AdHidden may start another Show; passing the old listener keeps a different one set there.
    ClearListener(listener);
}

void InterstitialAd::OnReceivedReward(const std::string& adUnitId, const platform::Reward& reward,
                                      const platform::AdInfo& adInfo) {
    FullScreenAd::OnReceivedReward(adUnitId, reward, adInfo);
    ClearListener();
}

} // namespace tenfold
