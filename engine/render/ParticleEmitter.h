#pragma once

#include "engine/core/Event.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

// One live particle of an emitter, in the emitter node's local space.
struct Particle {
    Vec3 Position;
    Vec3 Velocity;
    Color Tint;
    float Size = 0.f;
    float Age = 0.f;
};

// A burst of particles simulated on the game clock: Play emits BurstCount particles at the node's origin,
// each flying off in a random direction of the spread at a random speed of the range, pulled by Gravity
// and fading to transparent over Lifetime. Stopped is raised from Update once the last particle died.
// Directions and speeds are drawn from Random; an emitter given none fans its particles evenly over the
// spread at the middle speed. The renderer reads Particles().
class ParticleEmitter : public Component {
public:
    int BurstCount = 12;
    float Lifetime = 0.5f;
    float MinSpeed = 1.f;
    float MaxSpeed = 2.f;
    // Degrees of the directions, centred on +y; 360 sends particles all round.
    float Spread = 360.f;
    Color StartColor = Color::White();
    float StartSize = 0.12f;
    // Acceleration in units per second squared, in local space.
    Vec3 Gravity;
    SpriteShape Shape = SpriteShape::Circle;
    int SortingLayer = 0;
    int SortingOrder = 0;
    // Plays at the first update after the node becomes active (pooled effects show by activation).
    bool PlayOnEnable = false;
    // The run's effects stream; it must outlive the emitter.
    RandomGenerator* Random = nullptr;

    Event<> Stopped;

    // Starts a new burst; one still running is dropped.
    void Play();
    // Drops every particle at once; raises Stopped when it was playing.
    void Stop();
    bool IsPlaying() const { return _playing; }
    const std::vector<Particle>& Particles() const { return _particles; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool WantsNextFrame() const override { return _playing || _autoPlayPending; }

private:
    void Emit();
    void Simulate(float dt);

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _autoPlayPending = false;
};

} // namespace engine
