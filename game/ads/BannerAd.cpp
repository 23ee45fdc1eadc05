/*
 * Tells whether a banner is allowed and sets one up through the SDK, if there is one.
 */
#include "game/ads/BannerAd.h"

#include "game/variables/DBBool.h"
#include "platform/ads/IAdSdk.h"

namespace tenfold {

bool BannerAd::CanShowBanner() const {
    // Without a RemoveAds variable the answer is yes, as if it held false.
    return RemoveAds == nullptr || !RemoveAds->Value;
}

void BannerAd::CreateSdkBanner() {
    if (Sdk == nullptr) {
        return;
    }
    Sdk->CreateBanner(AdUnitId, platform::BannerPosition::BottomCenter);
    Sdk->SetBannerExtraParameter(AdUnitId, "adaptive_banner", "true");
    Sdk->SetBannerBackgroundColor(AdUnitId, engine::Color(0.f, 0.f, 0.f, 0.f));
}

} // namespace tenfold
