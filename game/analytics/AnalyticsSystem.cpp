/*
 * Counts registrations behind a once-only flag, which Initialize clears so that its own call gets
 * through.
 */
#include "game/analytics/AnalyticsSystem.h"

namespace tenfold {

void AnalyticsSystem::Initialize() {
    _hasRegisteredEvents = false;
    RegisterEvents();
}

void AnalyticsSystem::RegisterEvents() {
    if (_hasRegisteredEvents) {
        return;
    }
    _hasRegisteredEvents = true;
    ++_registrations;
}

} // namespace tenfold
