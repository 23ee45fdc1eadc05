/*
 * Keeps the one shared generator, constructed on first use, and can reseed it from a monotonic
 * clock's tick count.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace engine {

RandomGenerator& Random::Generator() {
    static RandomGenerator generator;
    return generator;
}

void Random::SeedFromClock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    Seed(static_cast<uint64_t>(now));
}

} // namespace engine
