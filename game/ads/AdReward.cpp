/*
 * Fills a reward record from strings taken by value, which are then moved into the fields.
 */
#include "game/ads/AdReward.h"

#include <utility>

namespace tenfold {

AdReward::AdReward(std::string adPlacement, std::string rewardName, std::string rewardType,
                   int32_t rewardAmount)
    : AdPlacement(std::move(adPlacement)), RewardName(std::move(rewardName)),
      RewardType(std::move(rewardType)), RewardAmount(rewardAmount) {}

void AdReward::SetReward(std::string adPlacement, std::string rewardName, std::string rewardType,
                         int32_t rewardAmount) {
    AdPlacement = std::move(adPlacement);
    RewardName = std::move(rewardName);
    RewardType = std::move(rewardType);
    RewardAmount = rewardAmount;
}

void AdReward::SetReward(const AdReward& other) {
    // Setting a record to itself changes nothing, so the copies are skipped.
    if (&other == this) {
        return;
    }
    // Passing the fields by value copies them, so the moves in the other overload leave this
    // source intact.
    SetReward(other.AdPlacement, other.RewardName, other.RewardType, other.RewardAmount);
}

} // namespace tenfold
