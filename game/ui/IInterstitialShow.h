#pragma once

#include "engine/core/Routine.h"

#include <string>

namespace tenfold {

// The interstitial pacing routine a flow waits on (the restart and end-of-level flows).
class IInterstitialShow {
public:
    // Ends when the interstitial (if any) is over.
    virtual engine::Routine Show(std::string placement) = 0;

    virtual ~IInterstitialShow() = default;
};

} // namespace tenfold
