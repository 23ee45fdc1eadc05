#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// Shakes its node for a while and puts it back where it was. The offset is a sum of two sines per axis
// (no randomness, so a shake looks the same every time and tests can check it) that fades out linearly.
class Shaker : public Component {
public:
    float Duration = 0.25f;
    float Frequency = 22.f;
    Vec3 Amplitude{0.08f, 0.08f, 0.f};

    // Restarts the shake from its full amplitude; a shake already running keeps its rest value.
    void StartShaking();
    bool IsShaking() const { return _remaining > 0.f; }

protected:
    void Update() override;
    void OnDisable() override;
    bool WantsNextFrame() const override { return IsShaking(); }

    // The node's value at rest, and how to apply an offset to it.
    virtual Vec3 ReadRest() const = 0;
    virtual void Apply(Vec3 rest, Vec3 offset) = 0;

private:
    void Stop();

    Vec3 _rest;
    float _remaining = 0.f;
    float _elapsed = 0.f;
};

// Moves the node's local position.
class PositionShaker final : public Shaker {
protected:
    Vec3 ReadRest() const override;
    void Apply(Vec3 rest, Vec3 offset) override;
};

// Pulses the node's local scale.
class ScaleShaker final : public Shaker {
public:
    ScaleShaker() { Amplitude = {0.03f, 0.03f, 0.f}; }

protected:
    Vec3 ReadRest() const override;
    void Apply(Vec3 rest, Vec3 offset) override;
};

} // namespace engine
