/*
 * Shows rewarded videos and turns two SDK events into one answer for the listener. Show stores the
 * listener, and whichever of OnReceivedReward and OnHidden comes first answers it and clears it,
 * so the other finds none and returns. When no ad is ready, Show drops the listener and requests
 * an ad for a later try.
 */
#include "game/ads/RewardedAd.h"

#include "engine/core/Log.h"
#include "game/ads/AdRewardData.h"
#include "game/ads/IFullScreenAd.h"
#include "platform/ads/IAdSdk.h"

#include <exception>

namespace tenfold {

bool RewardedAd::Show(const tenfold::AdReward& adReward, IFullScreenAd* listener) {
    if (AdRewardData != nullptr) {
        AdRewardData->SetReward(adReward);
    }
    return Show(adReward.AdPlacement, listener);
}

bool RewardedAd::Show(const std::string& placement, IFullScreenAd* listener) {
    SetPlacement(placement);
    SetListener(listener);
    if (CanSkipAds()) {
        SkipShowAd();
        return true;
    }
    if (IsRewardedAdLoaded()) {
        Sdk->ShowRewardedAd(AdUnitId, placement);
        return true;
    }
    ClearListener();
    Load();
    return false;
}

void RewardedAd::Load() {
    IsRewardedAdLoaded();
}

bool RewardedAd::IsRewardedAdLoaded() {
    if (Sdk == nullptr) {
        return false;
    }
    if (!Sdk->IsRewardedAdReady(AdUnitId)) {
        Sdk->LoadRewardedAd(AdUnitId);
    }
    // A second query, so that a load which finishes at once already counts.
    return Sdk->IsRewardedAdReady(AdUnitId);
}

void RewardedAd::OnHidden(const std::string& adUnitId, const platform::AdInfo& adInfo) {
    IFullScreenAd* listener = _listener;
    if (listener == nullptr) {
        return;
    }
    FullScreenAd::OnHidden(adUnitId, adInfo);
    // Reached only when no reward came first, hence false.
    listener->AdHidden(*this, false, CurrentPlacement());
    ClearListener(listener);
}

void RewardedAd::OnReceivedReward(const std::string& adUnitId, const platform::Reward& reward,
                                  const platform::AdInfo& adInfo) {
    IFullScreenAd* listener = _listener;
    if (listener == nullptr) {
        return;
    }
    // An exception from the listener is logged here instead of passing into the SDK, and the
    // listener is still cleared below.
    try {
        FullScreenAd::OnReceivedReward(adUnitId, reward, adInfo);
        listener->AdHidden(*this, true, CurrentPlacement());
    } catch (const std::exception& error) {
        engine::Log::Error("[ERR][RewardedAd] Couldn't give rewards from source: " + adInfo.Placement +
                           " :: " + error.what());
    } catch (...) {
        engine::Log::Error("[ERR][RewardedAd] Couldn't give rewards from source: " + adInfo.Placement +
                           " :: unknown error");
    }
    // A different listener set during AdHidden stays.
    ClearListener(listener);
}

} // namespace tenfold
