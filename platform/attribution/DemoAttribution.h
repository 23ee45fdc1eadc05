#pragma once

#include "engine/core/Routine.h"
#include "engine/core/RoutineHost.h"
#include "platform/attribution/IAttributionSdk.h"

namespace engine {
class Scheduler;
} // namespace engine

namespace platform {

// An attribution SDK that needs no server: every install is organic, reported a short delay of game time
// after the start. The scheduler must outlive it.
class DemoAttribution final : public IAttributionSdk {
public:
    static constexpr double DEFAULT_DELAY_SECONDS = 1.0;

    explicit DemoAttribution(engine::Scheduler& scheduler, double delaySeconds = DEFAULT_DELAY_SECONDS);

    // Starts once; a second start, or one without an app token, is refused with a log line.
    void Start(AttributionConfig config) override;
    bool IsStarted() const override { return _started; }

    const AttributionConfig& Config() const { return _config; }

private:
    engine::Routine Report(double delaySeconds);

    engine::RoutineHost _routines;
    double _delaySeconds;
    bool _started = false;
    AttributionConfig _config;
};

} // namespace platform
