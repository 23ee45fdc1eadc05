#pragma once

#include <string>

namespace tenfold {

class FullScreenAd;

// The waiting side of a full-screen ad: screens that show ads, and the interstitial pacing.
class IFullScreenAd {
public:
    virtual ~IFullScreenAd() = default;

    // The ad was displayed (true) or could not be (false).
    virtual void AdShown(FullScreenAd& sender, bool result, const std::string& placement) = 0;
    // The ad is over; true when the listener's goal was met (for a rewarded ad: the reward is earned).
    virtual void AdHidden(FullScreenAd& sender, bool result, const std::string& placement) = 0;
    // Never called; kept so every listener has the same three slots.
    virtual void OnAdLoaded(FullScreenAd& sender, bool result) = 0;
};

} // namespace tenfold
