/*
 * Turns a level request into its winning target and lowest spawned number index. Both grow
 * linearly with the level, are worked out in 64-bit, capped by the number range, and then narrowed
 * to 32-bit.
 */
#include "game/gameplay/LevelSpawnResponse.h"

#include "engine/core/Log.h"
#include "game/core/Constants.h"

#include <algorithm>
#include <string>

namespace tenfold {

namespace {

int32_t UsableLevelNumber(int32_t levelNumber) {
    if (levelNumber >= 1) {
        return levelNumber;
    }
    engine::Log::Warning("[WARN][LevelSetup] Level number " + std::to_string(levelNumber) +
                         " is below 1; setting up level 1");
    return 1;
}

} // namespace

LevelSpawnResponse LevelSpawnResponse::FromRequest(const tenfold::LevelSpawnRequest& request) {
    // 64-bit so that a huge level number cannot overflow before the cap applies.
    const int64_t level = UsableLevelNumber(request.LevelNumber);
    const int64_t skip = Constants::SpawnSkipNumberCount;
    const int64_t maxNumber = Constants::MaxNumber;
    const int64_t variance = Constants::TotalVariance;

    // With a skip of 1, level 3 gives 2 + 6 + 4 = 12, unless the maximum number is lower.
    const int64_t target = std::min((level - 1) * skip + 2 * level + 4, maxNumber);
    int64_t minIndex = (level - 1) * skip;
    if (variance + minIndex < target) {
        // Keeps the spawned band within reach of the target.
        minIndex = target - variance;
    }
    // The floor of 0 keeps the clamp's bounds in order when the variance exceeds the maximum
    // number; std::clamp is undefined with crossed bounds.
    const int64_t highestMinIndex = std::max<int64_t>(0, maxNumber - variance);
    minIndex = std::clamp<int64_t>(minIndex, 0, highestMinIndex);

    LevelSpawnResponse response;
    // The request is kept as received, so a level number of 0 stays 0 here although the targets
    // are those of level 1.
    response.LevelSpawnRequest = request;
    response.TargetNumber = static_cast<int32_t>(target);
    response.MinIndex = static_cast<int32_t>(minIndex);
    return response;
}

} // namespace tenfold
