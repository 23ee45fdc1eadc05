/*
 * Runs one hammer strike. Create reuses the live hammer or builds one from its template, and aims
 * it; Play then starts the swing and the flight together, waits for the strike beat, shakes the
 * camera and schedules the node's destruction. Aim before playing, since Play reads Destination
 * only once, at its start. The game context holds the current hammer as a weak reference, which
 * does not own it.
 */
#include "game/presentation/boosters/HammerAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameContext.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/boosters/BoosterAnimationConfig.h"

#include <string>

namespace tenfold {

namespace {

struct HammerAnimationState {
    engine::WeakRef<HammerAnimation> Current;
};

HammerAnimationState& GetState() {
    return GameContext::Current().Get<HammerAnimationState>();
}

} // namespace

HammerAnimation* HammerAnimation::Current() {
    return GetState().Current.Get();
}

HammerAnimation* HammerAnimation::Create(engine::World& world, engine::Vec3 destination) {
    HammerAnimation* hammer = Current();
    // A hammer whose node is already being destroyed counts as gone, so a new one is built instead
    // of aiming one about to vanish.
    if (hammer == nullptr || hammer->GetNode().IsBeingDestroyed()) {
        const engine::ObjectTemplate* hammerTemplate = engine::Resources::Load(RESOURCE_NAME);
        if (hammerTemplate == nullptr) {
            engine::Log::Error(std::string("[HammerAnimation] No template named ") + RESOURCE_NAME);
            return nullptr;
        }
        engine::Node& node = engine::Instantiate(*hammerTemplate, world.Root());
        node.LocalPosition = {};
        hammer = node.GetComponent<HammerAnimation>();
        if (hammer == nullptr) {
            engine::Log::Error(std::string("[HammerAnimation] Template ") + RESOURCE_NAME + " has no hammer");
            world.Destroy(node);
            return nullptr;
        }
        GetState().Current = hammer;
    }
    hammer->Destination = destination;
    return hammer;
}

void HammerAnimation::PlayState(const char* state) {
    // Only the pointer is kept, so the string must outlive the hammer; SHOOT_STATE is a literal
    // and does.
    _state = state;
    _swing.Kill();
    if (Animator == nullptr) {
        return;
    }
    const BoosterAnimationConfig defaults;
    const BoosterAnimationConfig& config =
        PowerUpProductionsConfig != nullptr ? *PowerUpProductionsConfig : defaults;
    const float speed = config.HammerSpeed > 0.f ? config.HammerSpeed : 1.f;
    // A speed of zero or less falls back to 1. With HammerSpeed 2 and HammerPercentage 0.5 the
    // swing takes 0.3 s: 0.15 s winding back, 0.15 s slamming.
    const float length = SWING_DURATION / speed;
    const float windUp = length * config.HammerPercentage;
    engine::Sequence swing(GetWorld().Tweens());
    swing.Append(engine::Tweens::Rotate(*Animator, WIND_UP_DEGREES, windUp).SetEase(engine::Ease::OutQuad))
        .Append(
            engine::Tweens::Rotate(*Animator, SLAM_DEGREES, length - windUp).SetEase(engine::Ease::InQuint));
    swing.SetLink(*this);
    _swing = swing;
}

engine::Routine HammerAnimation::Play() {
    const BoosterAnimationConfig defaults;
    const BoosterAnimationConfig& config =
        PowerUpProductionsConfig != nullptr ? *PowerUpProductionsConfig : defaults;
    PlayState(SHOOT_STATE);
    engine::Node& node = GetNode();
    engine::Vec3 rest = Destination - engine::Vec3(config.HammerOffsetX, 0.f, 0.f);
    // Keeps the hammer at its own depth; only x and y come from the target.
    rest.z = node.WorldPosition().z;
    _move = engine::Tweens::MoveWorld(node, rest, MOVE_DURATION).SetEase(config.HammerEase);

    // The strike lands 0.6 s in, while the 1 s move is still running; the node goes at 1.1 s,
    // after the move has ended.
    co_await engine::Wait(STRIKE_WAIT);
    CameraShaker::Merged();
    // This hammer is on its way out; the next strike loads a fresh one.
    if (engine::WeakRef<HammerAnimation>& current = GetState().Current; current.Is(this)) {
        current.Reset();
    }
    engine::Node* doomed = &node;
    engine::Tweens::DelayedCall(GetWorld().Tweens(), DESTROY_DELAY, [doomed] {
        doomed->GetWorld().Destroy(*doomed);
    }).SetLink(node);
}

} // namespace tenfold
