#pragma once

#include "game/ads/AdSdkConfig.h"
#include "platform/ads/DemoAdNetwork.h"

#include <cstdint>

namespace tenfold {

// The advertising values the game ships with: the SDK keys and ad units (demo placeholders, well-formed, for
// the local demo network), the interstitial pacing, and how the demo network behaves.
struct AdSettings {
    // Least seconds between two interstitials.
    static constexpr int32_t INTERSTITIAL_INTERVAL_SECONDS = 60;
    // Seconds before a failed load is retried automatically.
    static constexpr int32_t LOADING_DELAY_SECONDS = 15;

    static AdSdkConfig SdkConfig();
    static platform::DemoAdNetwork::Settings DemoNetwork();
};

} // namespace tenfold
