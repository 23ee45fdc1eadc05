/*
 * Shakes a node around a remembered rest value with mixed sine waves whose strength falls linearly
 * to zero. StartShaking captures the rest, Update passes it to Apply with a fresh offset, and Stop
 * applies it with none. Offsets never accumulate, but other changes to the shaken components are
 * overwritten meanwhile.
 */
#include "engine/fx/Shaker.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {

void Shaker::StartShaking() {
    // A restart keeps the old rest; reading it again mid-shake would take a displaced value as the
    // rest.
    if (!IsShaking()) {
        _rest = ReadRest();
    }
    _remaining = Duration;
    _elapsed = 0.f;
}

void Shaker::Update() {
    if (!IsShaking()) {
        return;
    }
    const float dt = static_cast<float>(GetWorld().GetClock().DeltaTime());
    _elapsed += dt;
    _remaining -= dt;
    if (_remaining <= 0.f) {
        Stop();
        return;
    }
    // With a Duration of 2 and 0.5 left, the shake is at 0.25 of its amplitude.
    const float fade = Duration > 0.f ? _remaining / Duration : 0.f;
    const float phase = _elapsed * Frequency * 6.2831853f;
    const Vec3 offset{Amplitude.x * fade * (std::sin(phase) * 0.7f + std::sin(phase * 2.3f) * 0.3f),
                      Amplitude.y * fade * (std::cos(phase * 1.1f) * 0.7f + std::sin(phase * 1.7f) * 0.3f),
                      Amplitude.z * fade * std::sin(phase * 0.9f)};
    Apply(_rest, offset);
}

void Shaker::OnDisable() {
    Stop();
}

void Shaker::Stop() {
    // An idle shaker must not write, or disabling it would overwrite the node with an old rest.
    if (_remaining != 0.f || _elapsed != 0.f) {
        Apply(_rest, {});
    }
    _remaining = 0.f;
    _elapsed = 0.f;
}

Vec3 PositionShaker::ReadRest() const {
    return GetNode().LocalPosition;
}
void PositionShaker::Apply(Vec3 rest, Vec3 offset) {
    GetNode().LocalPosition = rest + offset;
}

Vec3 ScaleShaker::ReadRest() const {
    return GetNode().LocalScale;
}
void ScaleShaker::Apply(Vec3 rest, Vec3 offset) {
    // One uniform pulse reads better than a wobble on each axis.
    const float pulse = offset.x;
    // Scaling is relative to the rest: a pulse of 0.1 turns 2 into 2.2. Only the x amplitude has
    // an effect, and z keeps its rest value.
    GetNode().LocalScale = {rest.x * (1.f + pulse), rest.y * (1.f + pulse), rest.z};
}

} // namespace engine
