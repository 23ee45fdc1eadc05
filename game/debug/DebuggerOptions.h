#pragma once

namespace tenfold {

// The developer options panel's entries. They land with the debug work; until then Initialize only
// records that start-up reached it.
class DebuggerOptions {
public:
    virtual ~DebuggerOptions() = default;

    virtual void Initialize() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }

private:
    bool _initialized = false;
};

} // namespace tenfold
