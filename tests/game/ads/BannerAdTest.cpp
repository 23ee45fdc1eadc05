/*
 * Checks when a banner may be shown and which SDK calls create one, first against the recording
 * SDK and then against the demo network of the fixture. Both creation tests go through
 * CreateSdkBanner; the recording one also shows that the ordinary create, show and hide calls
 * leave the SDK untouched.
 */
#include "game/ads/BannerAd.h"
#include "game/ads/AdsTestSupport.h"
#include "game/ads/DemoAdsFixture.h"
#include "game/variables/DBBool.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tenfold::test {
namespace {

constexpr const char* UNIT = "dddddddddddddddd";

TEST(BannerAdTest, CanShowBannerUnlessAdsAreRemoved) {
    struct Case {
        std::optional<bool> RemoveAds;
        bool CanShow;
    };
    // With nullopt the banner gets no RemoveAds variable at all, which must count as ads not
    // removed.
    for (const Case c : {Case{std::nullopt, true}, Case{false, true}, Case{true, false}}) {
        DBBool removeAds{""};
        BannerAd banner;
        if (c.RemoveAds) {
            removeAds.Value = *c.RemoveAds;
            banner.RemoveAds = &removeAds;
        }
        EXPECT_EQ(banner.CanShowBanner(), c.CanShow);
    }
}

TEST(BannerAdTest, StartUpCallsReachNoSdkAndTheSdkBannerIsAdaptiveAtTheBottom) {
    Journal calls;
    RecordingAdSdk sdk(calls);
    BannerAd banner;
    banner.Sdk = &sdk;
    banner.AdUnitId = UNIT;
    banner.CreateBanner();
    banner.Show();
    banner.Hide();
    EXPECT_TRUE(calls.empty());

    banner.CreateSdkBanner();
    const std::string unit = UNIT;
    // Comparing the whole journal also fixes the order, creation before the two settings, and
    // rules out extra calls.
    EXPECT_EQ(calls, (Journal{"ad.CreateBanner " + unit + " bottom-centre",
                              "ad.SetBannerExtraParameter " + unit + " adaptive_banner=true",
                              "ad.SetBannerBackgroundColor " + unit + " clear"}));
}

class BannerAdDemoTest : public DemoAdsFixture {};

TEST_F(BannerAdDemoTest, SdkBannerOnTheDemoNetwork) {
    Boot();
    const std::string& unit = Config.BANNER_AD_ID;
    // Checked before CreateSdkBanner, so the banner found below comes from that call and not from
    // Boot.
    EXPECT_FALSE(Network->HasBanner(unit)) << "the start-up shows no banner";

    Banner.CreateSdkBanner();
    EXPECT_EQ(Network->BannerPositionOf(unit), platform::BannerPosition::BottomCenter);
    EXPECT_EQ(Network->BannerExtraParameter(unit, "adaptive_banner"), "true");
    EXPECT_EQ(Network->BannerBackgroundColor(unit), engine::Color(0.f, 0.f, 0.f, 0.f));
}

} // namespace
} // namespace tenfold::test
