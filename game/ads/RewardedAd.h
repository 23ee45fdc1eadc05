#pragma once

#include "game/ads/AdReward.h"
#include "game/ads/FullScreenAd.h"

namespace tenfold {

class AdRewardData;

// The rewarded video ad. It has no time gate and ignores the ad switch-offs. Its listener hears exactly one
// "hidden": true when the reward arrives while it waits, false when the ad closes first.
class RewardedAd final : public FullScreenAd {
public:
    RewardedAd() { LoadingDelaySeconds = 15; }

    tenfold::AdRewardData* AdRewardData = nullptr;

    // Keeps the offer's reward for analytics, then shows for its placement.
    bool Show(const tenfold::AdReward& adReward, IFullScreenAd* listener);
    // True when an ad is being shown (or simulated); false, with no callback to come, when none is ready.
    bool Show(const std::string& placement, IFullScreenAd* listener) override;
    void Load() override;
    bool IsAdLoaded() override { return IsRewardedAdLoaded(); }
    // Asks the SDK for an ad when it has none ready, then reports whether it has one.
    bool IsRewardedAdLoaded();

    void OnHidden(const std::string& adUnitId, const platform::AdInfo& adInfo) override;
    void OnReceivedReward(const std::string& adUnitId, const platform::Reward& reward,
                          const platform::AdInfo& adInfo) override;
};

} // namespace tenfold
