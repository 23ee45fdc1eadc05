/*
 * Accepts one start with an app token, keeps the configuration and, after a wait run by the
 * scheduler, hands its callback a fixed organic attribution. Start makes its refusals first, so a
 * refused call leaves the stored configuration and the started flag as they were.
 */
#include "platform/attribution/DemoAttribution.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

#include <string>
#include <utility>

namespace platform {

DemoAttribution::DemoAttribution(engine::Scheduler& scheduler, double delaySeconds)
    : _routines(&scheduler), _delaySeconds(delaySeconds) {}

void DemoAttribution::Start(AttributionConfig config) {
    if (_started) {
        engine::Log::Warning("[DemoAttribution] Already started; the second start is ignored");
        return;
    }
    if (config.AppToken.empty()) {
        engine::Log::Error("[DemoAttribution] No app token; attribution is not started");
        return;
    }
    _started = true;
    _config = std::move(config);
    // The levels run from talkative to quiet: Verbose, Debug and Info pass this test, while Warn,
    // Error and Suppress skip the line.
    if (_config.LogLevel <= AttributionLogLevel::Info) {
        const char* environment =
            _config.Environment == AttributionEnvironment::Production ? "production" : "sandbox";
        engine::Log::Info("[DemoAttribution] Started :: App token = " + _config.AppToken +
                          " :: Environment = " + environment);
    }
    _routines.StartRoutine(Report(_delaySeconds));
}

engine::Routine DemoAttribution::Report(double delaySeconds) {
    co_await engine::Wait(delaySeconds);
    // Read from the stored configuration after the wait; an empty callback just drops the report.
    if (_config.AttributionChanged) {
        const AttributionData organic{"Organic", "Organic", ""};
        _config.AttributionChanged(organic);
    }
}

} // namespace platform
