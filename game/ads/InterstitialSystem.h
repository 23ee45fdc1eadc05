#pragma once

#include "engine/core/Routine.h"
#include "game/ads/IFullScreenAd.h"

#include <string>

namespace tenfold {

class DBInt;
class InterstitialAd;

// Where the end-of-level and restart flows could show an interstitial. They wait on Show, which shows
// nothing and ends at once; the component still follows its interstitial's visibility.
class InterstitialSystem final : public IFullScreenAd {
public:
    tenfold::InterstitialAd* InterstitialAd = nullptr;
    // Stored settings kept for pacing; nothing reads them yet.
    DBInt* MinimumAttemptsForInter = nullptr;
    DBInt* LifetimePlays = nullptr;

    engine::Routine Show(std::string placement);

    void AdShown(FullScreenAd& sender, bool result, const std::string& placement) override;
    void AdHidden(FullScreenAd& sender, bool result, const std::string& placement) override;
    void OnAdLoaded(FullScreenAd& sender, bool result) override;

    bool IsAdVisible() const { return _adVisible; }
    // The wait condition of a flow that holds on while an interstitial is on screen.
    bool IsAdNotVisible() const { return !_adVisible; }

private:
    bool IsOwnAd(const FullScreenAd& sender) const;

    bool _adVisible = false;
};

} // namespace tenfold
