#pragma once

#include <string>

namespace platform {
class IAdSdk;
} // namespace platform

namespace tenfold {

class Bool;
class DBBool;

// The banner. No banner is displayed during play: the start-up calls CreateBanner and Show, which do
// nothing; CreateSdkBanner is the real creation, kept ready for a flow that wants a banner.
class BannerAd {
public:
    DBBool* RemoveAds = nullptr;
    Bool* NoAdsBoosterActive = nullptr;
    platform::IAdSdk* Sdk = nullptr;
    std::string AdUnitId;

    bool CanShowBanner() const;
    void CreateBanner() {}
    void Show() {}
    void Hide() {}
    // An adaptive banner at the bottom centre on a transparent background.
    void CreateSdkBanner();
};

} // namespace tenfold
