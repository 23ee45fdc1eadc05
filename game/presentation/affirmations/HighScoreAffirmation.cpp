/*
 * Shows the new-best celebration as a fresh template instance that cleans itself up. Create
 * instantiates it and calls Play, which starts the sound, the pop-in, the fade and a delayed
 * destroy side by side. Nothing has to hold the returned pointer, which is valid only until the
 * instance is destroyed.
 */
#include "game/presentation/affirmations/HighScoreAffirmation.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameContext.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/presentation/effects/CachedTemplate.h"
#include "game/presentation/effects/EffectsContext.h"
#include "game/sounds/GameplaySounds.h"

#include <algorithm>

namespace tenfold {

namespace {

struct HighScoreAffirmationState {
    CachedTemplate Template{HighScoreAffirmation::TEMPLATE_NAME};
};

constexpr float POP_FROM_SCALE = 0.4f;

} // namespace

HighScoreAffirmation* HighScoreAffirmation::Create() {
    engine::World* world = EffectsContext::World();
    if (world == nullptr) {
        return nullptr;
    }
    engine::Node* node =
        GameContext::Current().Get<HighScoreAffirmationState>().Template.Instantiate(world->Root());
    HighScoreAffirmation* affirmation =
        node != nullptr ? node->GetComponent<HighScoreAffirmation>() : nullptr;
    // An instance without the component would never schedule its own destruction, so it is
    // destroyed here.
    if (affirmation == nullptr) {
        if (node != nullptr) {
            world->Destroy(*node);
        }
        return nullptr;
    }
    affirmation->Play();
    return affirmation;
}

void HighScoreAffirmation::CreateFor(tenfold::GameStateInfo* record) {
    Create();
    // The flag is cleared even when Create returned null, so a celebration that could not be shown
    // is not tried again.
    if (record != nullptr) {
        record->HasSetNewHighScore = false;
    }
}

void HighScoreAffirmation::Play() {
    if (GameplaySounds != nullptr) {
        GameplaySounds->PlayNewHighScoreSound();
    }
    engine::Node& node = GetNode();
    const auto destroy = [&node] { node.GetWorld().Destroy(node); };
    // Linked to the node because the callback holds a reference to it.
    engine::Tweens::DelayedCall(GetWorld().Tweens(), WaitValue, destroy).SetLink(node);
    if (Banner != nullptr) {
        // The template's own scale is the target, so a banner authored at 2 pops from 0.8 back to
        // 2.
        const engine::Vec3 rest = Banner->LocalScale;
        Banner->LocalScale = rest * POP_FROM_SCALE;
        engine::Tweens::Scale(*Banner, rest, POP_DURATION).SetEase(engine::Ease::OutBack);
    }
    if (Group != nullptr) {
        // The delay makes the fade end as the node is destroyed: 1.2 - 0.3 starts it at 0.9
        // seconds. A wait shorter than the fade starts it at once, and the destroy cuts it off.
        engine::Tweens::Fade(*Group, 0.f, FADE_DURATION)
            .SetDelay(std::max(WaitValue - FADE_DURATION, 0.f))
            .SetEase(engine::Ease::InQuad);
    }
}

} // namespace tenfold
