#include "engine/render/ParticleEmitter.h"

#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float DEGREES_TO_RADIANS = std::numbers::pi_v<float> / 180.f;
// Ages are sums of 1/60 steps; a lifetime of exactly n frames must not slip by one on rounding.
constexpr float AGE_EPSILON = 1e-5f;

} // namespace

void ParticleEmitter::Play() {
    _autoPlayPending = false;
    _particles.clear();
    Emit();
    _playing = true;
}

void ParticleEmitter::Stop() {
    _autoPlayPending = false;
    _particles.clear();
    if (!_playing) {
        return;
    }
    _playing = false;
    Stopped.Invoke();
}

void ParticleEmitter::OnEnable() {
    // Fields are wired after the component is added, so the flag is read at the first update.
    _autoPlayPending = true;
}

void ParticleEmitter::OnDisable() {
    // A hidden effect starts over when shown again; nobody is waiting on a burst that was cut off.
    _autoPlayPending = false;
    _particles.clear();
    _playing = false;
}

void ParticleEmitter::Update() {
    if (_autoPlayPending) {
        _autoPlayPending = false;
        if (PlayOnEnable) {
            Play();
        }
    }
    if (!_playing) {
        return;
    }
    Simulate(static_cast<float>(GetWorld().GetClock().DeltaTime()));
    if (!_particles.empty()) {
        return;
    }
    _playing = false;
    Stopped.Invoke();
}

void ParticleEmitter::Emit() {
    const int count = std::max(BurstCount, 0);
    const float halfSpread = std::clamp(Spread, 0.f, 360.f) * 0.5f;
    const float lowSpeed = std::min(MinSpeed, MaxSpeed);
    const float highSpeed = std::max(MinSpeed, MaxSpeed);
    _particles.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float evenly =
            -halfSpread + 2.f * halfSpread * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float offset = Random != nullptr ? Random->Range(-halfSpread, halfSpread) : evenly;
        const float speed =
            Random != nullptr ? Random->Range(lowSpeed, highSpeed) : (lowSpeed + highSpeed) * 0.5f;
        const float angle = (90.f + offset) * DEGREES_TO_RADIANS;
        Particle particle;
        particle.Velocity = Vec3(std::cos(angle), std::sin(angle), 0.f) * speed;
        particle.Tint = StartColor;
        particle.Size = StartSize;
        _particles.push_back(particle);
    }
}

void ParticleEmitter::Simulate(float dt) {
    for (Particle& particle : _particles) {
        particle.Age += dt;
        particle.Velocity += Gravity * dt;
        particle.Position += particle.Velocity * dt;
        const float left = Lifetime > 0.f ? 1.f - particle.Age / Lifetime : 0.f;
        particle.Tint.a = StartColor.a * std::max(left, 0.f);
    }
    std::erase_if(_particles,
                  [this](const Particle& particle) { return particle.Age + AGE_EPSILON >= Lifetime; });
}

} // namespace engine
