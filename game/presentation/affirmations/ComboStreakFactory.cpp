/*
 * Chooses how a move's points appear and owns the pool of combo banners. A combo above 0 takes a
 * banner, which shows the points itself when it finishes; otherwise the points text is made
 * directly.
 */
#include "game/presentation/affirmations/ComboStreakFactory.h"

#include "engine/scene/Node.h"
#include "game/core/GameContext.h"
#include "game/presentation/affirmations/ComboStreak.h"
#include "game/presentation/affirmations/TextAffirmations.h"
#include "game/presentation/effects/EffectPool.h"

#include <string>

namespace tenfold {

namespace {

// Kept in the current GameContext rather than in statics, so the pool belongs to that context.
struct ComboStreakFactoryState {
    EffectPool<ComboStreak> Pool{ComboStreakFactory::TEMPLATE_NAME, ComboStreakFactory::CONTAINER_NAME};
    engine::Vec3 SpawnPosition;
};

ComboStreakFactoryState& State() {
    return GameContext::Current().Get<ComboStreakFactoryState>();
}

} // namespace

void ComboStreakFactory::LinesCleared(engine::Vec3 position, int comboCount, int score) {
    State().SpawnPosition = position;
    if (comboCount > 0) {
        Create(position, comboCount, score);
        return;
    }
    TextAffirmations::Create(position, std::to_string(score), score, false);
}

ComboStreak* ComboStreakFactory::Create(engine::Vec3 position, int comboCount, int score) {
    ComboStreak* banner = State().Pool.Take();
    if (banner == nullptr) {
        return nullptr;
    }
    banner->Init(position, comboCount, score);
    return banner;
}

// Called by the banner itself at the end of its Finish, with its node already inactive.
void ComboStreakFactory::Release(ComboStreak& banner) {
    State().Pool.Return(banner);
}

} // namespace tenfold
