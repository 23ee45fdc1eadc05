#pragma once

#include "platform/haptics/HapticCall.h"

namespace platform {

// The haptics library: plays one of its calls at once and returns; how it feels is its own business.
class IHaptics {
public:
    virtual ~IHaptics() = default;

    virtual void Play(HapticCall call) = 0;
};

} // namespace platform
