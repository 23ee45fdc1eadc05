/*
 * Flies one propeller to its block and sets off the block's destruction on arrival. Move builds a
 * single sequence of growing, travelling while shrinking, and vanishing, with the blades turning
 * throughout, and returns its length so that the caller can wait for it. Completion leads to
 * Reached, which plays the effects and deactivates the node; the node itself is left for the
 * caller to destroy.
 */
#include "game/presentation/boosters/BoostersPropeller.h"

#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/board/Block.h"
#include "game/presentation/boosters/BoosterAnimationConfig.h"
#include "game/presentation/boosters/BoostersProduction.h"
#include "game/presentation/effects/BlockMergeParticle.h"
#include "game/sounds/GameplaySounds.h"

namespace tenfold {

namespace {

constexpr float VANISH_DURATION = 0.05f;
constexpr engine::Vec3 PARTICLE_OFFSET{0.5f, 0.f, 0.f};
constexpr float PARTICLE_DELAY = 0.2f;
constexpr float PARTICLE_DIRECTION = 0.f;
// Blade turns per second of flight.
constexpr float SPIN_DEGREES_PER_SECOND = 1080.f;

} // namespace

float BoostersPropeller::Move(Block* block, engine::Vec3 scorePosition) {
    if (block == nullptr) {
        return 0.f;
    }
    const BoosterAnimationConfig defaults;
    const BoosterAnimationConfig& config = Config != nullptr ? *Config : defaults;
    engine::Node& node = GetNode();
    engine::Vec3 target = block->GetNode().WorldPosition();
    // Keeping the propeller's own depth makes the flight flat, and the distance, and so the travel
    // time, ignores the block's z.
    target.z = node.WorldPosition().z;
    const float distance = engine::Vec3::Distance(node.WorldPosition(), target);
    // A speed of zero or less gives no travel time instead of a division by zero. At the default
    // 2.8, a distance of 5.6 takes 2 seconds, so the total is 0.25 + 2 + 0.05 = 2.3.
    const float travel = config.Speed > 0.f ? distance / config.Speed : 0.f;
    const float total = config.SpawnDuration + travel + VANISH_DURATION;

    _flight.Kill();
    engine::Sequence flight(GetWorld().Tweens());
    flight.Append(engine::Tweens::Scale(node, 1.f, config.SpawnDuration).SetEase(config.SpawnEase))
        .Append(engine::Tweens::MoveWorld(node, target, travel).SetEase(config.MoveEase))
        .Join(engine::Tweens::Scale(node, config.FinalScale, travel).SetEase(config.ScaleEase))
        .Append(engine::Tweens::Scale(node, 0.f, VANISH_DURATION));
    if (Blades != nullptr) {
        // The turn covers the whole flight, so the spin rate stays the same at any distance: 2.3
        // seconds make 2484 degrees.
        const float turn = Blades->LocalRotation + SPIN_DEGREES_PER_SECOND * total;
        flight.Insert(0.f, engine::Tweens::Rotate(*Blades, turn, total).SetEase(engine::Ease::Linear));
    }
    // Held weakly, as the block may be destroyed during the flight; Reached then gets null and
    // plays just the sound before hiding.
    const engine::WeakRef<Block> targetBlock(block);
    flight.OnComplete([this, targetBlock, scorePosition] { Reached(targetBlock.Get(), scorePosition); });
    flight.SetLink(*this);
    _flight = flight;
    return total;
}

void BoostersPropeller::Reached(Block* block, engine::Vec3 scorePosition) {
    if (GameplaySounds != nullptr) {
        GameplaySounds->PlayPropellerReachedSound();
    }
    if (block != nullptr) {
        BoostersProduction::PlayDestroyEffect(*block);
        BlockMergeParticle::Create(block->GetNode().WorldPosition() + PARTICLE_OFFSET, scorePosition,
                                   block->StyleInfo(), PARTICLE_DELAY, PARTICLE_DIRECTION, nullptr);
    }
    GetNode().SetActive(false);
}

void BoostersPropeller::OnDisable() {
    _flight.Kill();
}

} // namespace tenfold
