#pragma once

#include "engine/core/Routine.h"
#include "engine/core/RoutineHost.h"
#include "platform/social/ISocialSdk.h"

#include <functional>
#include <vector>

namespace engine {
class Scheduler;
} // namespace engine

namespace platform {

// A social SDK that needs no account: it reports ready after a short delay of game time and counts the
// app activations it was sent. The scheduler must outlive it.
class DemoSocialSdk final : public ISocialSdk {
public:
    static constexpr double DEFAULT_DELAY_SECONDS = 0.3;

    explicit DemoSocialSdk(engine::Scheduler& scheduler, double delaySeconds = DEFAULT_DELAY_SECONDS);

    // Every callback is called once, from the frame loop: the first call starts the SDK, later ones wait for
    // it (or hear on the next frame when it is ready already).
    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return _initialized; }
    // Ignored, with a warning, before the SDK is ready.
    void ActivateApp() override;

    int ActivationCount() const { return _activations; }

private:
    engine::Routine StartUp(double delaySeconds);

    engine::RoutineHost _routines;
    double _delaySeconds;
    bool _starting = false;
    bool _initialized = false;
    int _activations = 0;
    std::vector<std::function<void()>> _pending;
};

} // namespace platform
