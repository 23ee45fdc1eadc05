/*
 * Copies each reward it is given into a record created on first use.
 */
#include "game/ads/AdRewardData.h"

namespace tenfold {

void AdRewardData::SetReward(const tenfold::AdReward& adReward) {
    if (!AdReward) {
        AdReward.emplace();
    }
    AdReward->SetReward(adReward);
}

} // namespace tenfold
