#pragma once

#include "game/ads/AdReward.h"

#include <optional>

namespace tenfold {

// The reward of the rewarded ad asked for last, shared with analytics. It keeps its own copy, so a caller
// that changes or drops its record afterwards changes nothing here.
class AdRewardData {
public:
    void SetReward(const tenfold::AdReward& adReward);

    // Empty until the first rewarded request.
    std::optional<tenfold::AdReward> AdReward;
};

} // namespace tenfold
