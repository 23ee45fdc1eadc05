#pragma once

#include "platform/haptics/IHaptics.h"

#include <string>
#include <vector>

namespace platform {

// Stands in for the haptics library in tests: keeps every call, in order.
class HapticsRecorder : public IHaptics {
public:
    void Play(HapticCall call) override { Calls.push_back(call); }

    // The calls by name, in order: what a failing test prints best.
    std::vector<std::string> Names() const;
    void Clear() { Calls.clear(); }

    std::vector<HapticCall> Calls;
};

} // namespace platform
