#pragma once

#include <cstdint>
#include <string>

namespace tenfold {

// What a rewarded offer grants, for the SDK's placement and for analytics.
struct AdReward {
    AdReward() = default;
    AdReward(std::string adPlacement, std::string rewardName, std::string rewardType, int32_t rewardAmount);
    AdReward(const AdReward& other) = default;
    AdReward& operator=(const AdReward& other) = default;

    void SetReward(std::string adPlacement, std::string rewardName, std::string rewardType,
                   int32_t rewardAmount);
    void SetReward(const AdReward& other);

    bool operator==(const AdReward&) const = default;

    std::string AdPlacement;
    std::string RewardName;
    std::string RewardType;
    int32_t RewardAmount = 0;
};

} // namespace tenfold
