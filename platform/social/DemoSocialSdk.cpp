/*
 * Queues the callbacks of Initialize and lets a single routine deliver them after a wait, so a
 * caller is not called back from inside its own call. The starting flag marks that routine as
 * under way; calls made meanwhile only add to its queue.
 */
#include "platform/social/DemoSocialSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

#include <utility>

namespace platform {

DemoSocialSdk::DemoSocialSdk(engine::Scheduler& scheduler, double delaySeconds)
    : _routines(&scheduler), _delaySeconds(delaySeconds) {}

void DemoSocialSdk::Initialize(std::function<void()> onInitialized) {
    if (onInitialized) {
        _pending.push_back(std::move(onInitialized));
    }
    if (_starting) {
        return;
    }
    _starting = true;
    // Ready already: the new callback still comes from the frame loop, on the next frame.
    _routines.StartRoutine(StartUp(_initialized ? 0.0 : _delaySeconds));
}

engine::Routine DemoSocialSdk::StartUp(double delaySeconds) {
    co_await engine::Wait(delaySeconds);
    _initialized = true;
    _starting = false;
    // The queue is emptied and the flag cleared before the callbacks run, so one that calls
    // Initialize again starts a new routine instead of changing the list being walked.
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(_pending);
    for (const auto& callback : callbacks) {
        callback();
    }
}

void DemoSocialSdk::ActivateApp() {
    if (!_initialized) {
        engine::Log::Warning("[DemoSocial] App activation before the SDK is ready is ignored");
        return;
    }
    ++_activations;
}

} // namespace platform
