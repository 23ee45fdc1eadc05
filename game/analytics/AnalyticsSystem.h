#pragma once

namespace tenfold {

// The game's analytics events. The subscriptions land with the analytics work; for now registering only
// keeps the once-only flag, so a second registration in the same run does nothing.
class AnalyticsSystem {
public:
    virtual ~AnalyticsSystem() = default;

    // Clears the flag, then registers.
    void Initialize();
    virtual void RegisterEvents();

    bool HasRegisteredEvents() const { return _hasRegisteredEvents; }
    void ClearRegisteredEvents() { _hasRegisteredEvents = false; }
    int Registrations() const { return _registrations; }

private:
    bool _hasRegisteredEvents = false;
    int _registrations = 0;
};

} // namespace tenfold
