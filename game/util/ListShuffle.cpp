/*
 * Holds one random generator for the whole process, created on first use with a clock seed;
 * reseeding it makes later draws repeatable.
 */
#include "game/util/ListShuffle.h"

#include <chrono>

namespace tenfold {

namespace {

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

engine::RandomGenerator& ListShuffle::Generator() {
    static engine::RandomGenerator generator(ClockSeed());
    return generator;
}

void ListShuffle::Seed(uint64_t seed) {
    Generator().Seed(seed);
}

} // namespace tenfold
