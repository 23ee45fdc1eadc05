/*
 * Fills two settings structs from literals, one with the SDK key and ad ids, the other with the
 * demo network's behaviour. Neither function keeps state, so call order is free and changing one
 * result leaves later ones untouched.
 */
#include "game/config/AdSettings.h"

namespace tenfold {

AdSdkConfig AdSettings::SdkConfig() {
    AdSdkConfig config;
    config.SDK_KEY = "demo-sdk-key-tenfold-local-network-000000000000000000000000000000000000000000000000000";
    config.REWARDED_AD_ID = "de00000000000001";
    config.INTER_AD_ID = "de00000000000002";
    config.APPOPEN_AD_ID = "de00000000000003";
    config.BANNER_AD_ID = "de00000000000004";
    config.ATTRIBUTION_APP_TOKEN = "tenfolddemo1";
    return config;
}

platform::DemoAdNetwork::Settings AdSettings::DemoNetwork() {
    platform::DemoAdNetwork::Settings settings;
    // Durations are fractional seconds, so half a second is 0.5, not 500.
    settings.InitSeconds = 0.5;
    settings.LoadSeconds = 1.0;
    settings.RewardedSeconds = 5.0;
    settings.InterstitialSeconds = 3.0;
    settings.AutoClose = true;
    settings.CloseDelaySeconds = 1.0;
    settings.FillRate = 1.0;
    settings.CountryCode = "US";
    settings.RewardLabel = "reward";
    settings.RewardAmount = 1;
    return settings;
}

} // namespace tenfold
