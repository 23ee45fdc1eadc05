/*
 * Creates, plays in and destroys the banner for a board with no merges left. Create returns an
 * inactive instance, Show activates it and starts the sound, the haptic and the tweens, and Hide
 * destroys it. The owner must call them in that order and drop its pointer after Hide.
 */
#include "game/presentation/affirmations/NoSpaceLeftBanner.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameContext.h"
#include "game/haptics/HapticsSystem.h"
#include "game/presentation/effects/CachedTemplate.h"
#include "game/sounds/GameplaySounds.h"
#include "game/util/SpriteRendererUtils.h"
#include "game/util/TextExtensions.h"

namespace tenfold {

namespace {

struct NoSpaceLeftBannerState {
    CachedTemplate Template{NoSpaceLeftBanner::NAME};
};

} // namespace

NoSpaceLeftBanner* NoSpaceLeftBanner::Create(engine::World* world) {
    if (world == nullptr) {
        engine::Log::Error("[NoSpaceLeftBanner] No world to show the banner in");
        return nullptr;
    }
    engine::Node* node =
        GameContext::Current().Get<NoSpaceLeftBannerState>().Template.Instantiate(world->Root());
    if (node == nullptr) {
        return nullptr;
    }
    auto* banner = node->GetComponent<NoSpaceLeftBanner>();
    if (banner == nullptr) {
        engine::Log::Error("[NoSpaceLeftBanner] The template has no banner; dropped");
        // The instance is already under the world's root, so it has to be destroyed or it would
        // stay there with no owner.
        world->Destroy(*node);
        return nullptr;
    }
    node->LocalPosition = {0.f, POSITION_Y, 0.f};
    node->LocalRotation = 0.f;
    // Left inactive so that nothing is drawn until Show.
    node->SetActive(false);
    return banner;
}

void NoSpaceLeftBanner::Show() {
    _shown = true;
    engine::Node& node = GetNode();
    node.SetActive(true);
    if (GameplaySounds != nullptr) {
        GameplaySounds->PlayLevelFailBannerSound();
    }
    HapticsSystem::PlayFailHaptic();

    for (engine::SpriteRenderer* sprite : SpriteRenderers) {
        SpriteRendererUtils::SetAlpha(*sprite, 0.f);
        // Half the show time, so at 0.5 seconds the sprites are in after 0.25, ahead of the text.
        engine::Tweens::Fade(*sprite, ShowAlphaValue, ShowDuration * 0.5f);
    }
    // The closing punch hangs on the text's scale tween, so a banner without text only fades its
    // sprites in.
    if (Text == nullptr) {
        return;
    }
    TextExtensions::SetAlpha(*Text, 0.f);
    engine::Node& textNode = Text->GetNode();
    textNode.LocalScale = engine::Vec3::One() * TextScaleFactor;
    // The fade outlasts the shrink: with a ShowDuration of 0.5 the text reaches full size at 0.5
    // seconds and full alpha at 0.6.
    engine::Tweens::Fade(*Text, 1.f, ShowDuration * 1.2f).SetEase(EaseType);
    // Copied into locals so that the callback needs only the node and these values, not the
    // component.
    const engine::Vec3 punch = engine::Vec3::One() * ObjectScaleFactor;
    const float duration = ShowDuration;
    const int vibrato = PunchVibrato;
    const float elasticity = PunchElasticity;
    engine::Tweens::Scale(textNode, 1.f, ShowDuration)
        .SetEase(EaseType)
        .OnComplete([&node, punch, duration, vibrato, elasticity] {
            // The punch acts on the banner's root, not on the text node, so it moves the sprites
            // and the text together and does not fight the shrink that just ended.
            engine::Tweens::PunchScale(node, punch, duration, vibrato, elasticity);
        });
}

void NoSpaceLeftBanner::Hide() {
    _shown = false;
    GetWorld().Destroy(GetNode());
}

} // namespace tenfold
