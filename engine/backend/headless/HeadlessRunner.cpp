/*
 * Converts seconds to a whole number of fixed frames and steps the world by that count, not by a
 * clock.
 */
#include "engine/backend/headless/HeadlessRunner.h"

#include <cmath>

namespace engine {

void HeadlessRunner::RunFor(double seconds) {
    Steps(static_cast<int64_t>(std::llround(seconds / _frameDt)));
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& predicate, double limitSeconds) {
    const auto limit = static_cast<int64_t>(std::llround(limitSeconds / _frameDt));
    for (int64_t i = 0; i < limit; ++i) {
        if (predicate()) {
            return true;
        }
        Step();
    }
    // The last frame may have met it.
    return predicate();
}

} // namespace engine
