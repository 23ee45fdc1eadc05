#pragma once

#include "engine/core/Event.h"
#include "platform/ads/AdSdkTypes.h"

#include <string>

namespace platform {

// The event channels of one full-screen format. The first argument of every event is the ad unit
// identifier; each channel takes any number of subscribers.
struct FullScreenAdEvents {
    engine::Event<const std::string&, const AdInfo&> OnAdLoaded;
    engine::Event<const std::string&, const AdErrorInfo&> OnAdLoadFailed;
    engine::Event<const std::string&, const AdInfo&> OnAdDisplayed;
    engine::Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailed;
    engine::Event<const std::string&, const AdInfo&> OnAdClicked;
    engine::Event<const std::string&, const AdInfo&> OnAdHidden;
    engine::Event<const std::string&, const AdInfo&> OnAdRevenuePaid;
};

struct RewardedAdEvents : FullScreenAdEvents {
    engine::Event<const std::string&, const Reward&, const AdInfo&> OnAdReceivedReward;
};

struct BannerAdEvents {
    engine::Event<const std::string&, const AdInfo&> OnAdLoaded;
    engine::Event<const std::string&, const AdErrorInfo&> OnAdLoadFailed;
    engine::Event<const std::string&, const AdInfo&> OnAdClicked;
    engine::Event<const std::string&, const AdInfo&> OnAdRevenuePaid;
};

} // namespace platform
