#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/scene/World.h"
#include "game/ads/AdsTestSupport.h"
#include "game/ads/DemoAdsFixture.h"
#include "game/ads/InterstitialAd.h"
#include "game/ads/RewardedAd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tenfold::test {
namespace {

constexpr const char* UNIT = "cccccccccccccccc";

// Failures reported by hand at chosen unscaled times; the SDK has no ad, so every Load asks it once.
template <class Ad> void CheckThrottle(const char* loadCall) {
    engine::World world;
    engine::HeadlessRunner runner(world);
    Journal calls;
    RecordingAdSdk sdk(calls);
    Ad ad;
    ad.Sdk = &sdk;
    ad.AdUnitId = UNIT;
    ad.BindScheduler(&world.GetScheduler());
    const std::string load = std::string(loadCall) + UNIT;
    const platform::AdErrorInfo noFill{platform::AdErrorCode::NoFill, "no fill"};

    struct Step {
        double AtSeconds;
        int LoadsAfter;
    };
    // First failure reloads at once; one 5 s later is dropped; one 16 s after the first reloads again.
    for (const Step step : {Step{1.0, 1}, Step{6.0, 1}, Step{15.5, 1}, Step{17.0, 2}, Step{20.0, 2}}) {
        runner.RunFor(step.AtSeconds - world.GetClock().UnscaledTime());
        ad.OnAdLoadFailed(UNIT, noFill);
        EXPECT_EQ(sdk.Count(load), step.LoadsAfter) << "failure at " << step.AtSeconds << " s";
    }
    EXPECT_NEAR(ad.ReloadDeadline(), 17.0 + 15.0, 0.05);
}

TEST(ReloadThrottleTest, AtMostOneAutomaticReloadPerDelay) {
    {
        SCOPED_TRACE("rewarded");
        CheckThrottle<RewardedAd>("ad.LoadRewardedAd ");
    }
    {
        SCOPED_TRACE("interstitial");
        CheckThrottle<InterstitialAd>("ad.LoadInterstitial ");
    }
}

// The same rule against the demo network's own timing: every load takes 5 s and finds nothing.
class ReloadThrottleDemoTest : public DemoAdsFixture {};

TEST_F(ReloadThrottleDemoTest, FailuresFromTheNetworkReloadOncePerFifteenSeconds) {
    auto settings = QuickSettings();
    settings.FillRate = 0.0;
    settings.LoadSeconds = 5.0;
    Boot(settings);
    int failures = 0;
    Network->RewardedEvents().OnAdLoadFailed.Add(
        [&failures](const std::string&, const platform::AdErrorInfo&) { ++failures; });
    const std::string& unit = Config.REWARDED_AD_ID;

    // ~5.1 s: first failure, reloaded at once; ~10.1 s: second failure, inside the delay, dropped.
    Runner.RunFor(12.0);
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(Network->IsLoading(unit));

    // A readiness check asks again; that load fails past the deadline (~20.1 s) and is reloaded.
    Runner.RunFor(4.0);
    EXPECT_FALSE(Rewarded.IsAdLoaded());
    EXPECT_TRUE(Network->IsLoading(unit));
    Runner.RunFor(6.0);
    EXPECT_EQ(failures, 3);
    EXPECT_TRUE(Network->IsLoading(unit));
    Runner.RunFor(5.0);
    EXPECT_EQ(failures, 4);
    EXPECT_FALSE(Network->IsLoading(unit));
    EXPECT_TRUE(Log.AdLines().empty()) << "load failures write no line";
}

} // namespace
} // namespace tenfold::test
