#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
class World;
} // namespace engine

namespace tenfold {

class BoosterAnimationConfig;

// The hammer of the hammer booster: it flies to its target while swinging, strikes (camera shake) and is
// gone half a second later. One hammer lives at a time; the next one is loaded anew.
class HammerAnimation : public engine::Component {
public:
    static constexpr const char* RESOURCE_NAME = "PowerupHammer";
    // The swing, played as our own tween since there is no animator.
    static constexpr const char* SHOOT_STATE = "A-Hammer-Shoot";
    // The swing's natural length at speed 1, and the fixed beats of a strike.
    static constexpr float SWING_DURATION = 0.6f;
    static constexpr float MOVE_DURATION = 1.f;
    static constexpr float STRIKE_WAIT = 0.6f;
    static constexpr float DESTROY_DELAY = 0.5f;
    // How far the head winds back before the slam, in degrees.
    static constexpr float WIND_UP_DEGREES = 35.f;
    static constexpr float SLAM_DEGREES = -20.f;

    // The part that swings (the template's handle and head); may be null for a hammer without art.
    engine::Node* Animator = nullptr;
    const BoosterAnimationConfig* PowerUpProductionsConfig = nullptr;
    engine::Vec3 Destination;

    // The live hammer, or a new one from the template at the world origin; aimed at `destination`
    // (world space). Null, logged, when the template is not registered.
    static HammerAnimation* Create(engine::World& world, engine::Vec3 destination);
    static HammerAnimation* Current();

    // Fly and swing, strike after STRIKE_WAIT, and schedule the hammer's end. Ends at the strike.
    engine::Routine Play();

    const char* PlayingState() const { return _state; }

private:
    void PlayState(const char* state);

    const char* _state = "";
    engine::Tween _swing;
    engine::Tween _move;
};

} // namespace tenfold
