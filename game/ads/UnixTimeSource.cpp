/*
 * Reads the system clock and cuts its time since the epoch to whole seconds.
 */
#include "game/ads/UnixTimeSource.h"

#include <chrono>

namespace tenfold {

int64_t SystemUnixSeconds() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

} // namespace tenfold
