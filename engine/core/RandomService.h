#pragma once

#include "engine/core/RandomGenerator.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The random draws of one run: one run seed and any number of named streams derived from it. A stream's
// sequence depends only on the run seed and its name, so the streams do not disturb each other, adding a
// stream shifts no other one, and the same seed replays the run. The composition root owns the service and
// hands each user its stream by reference; a reference stays valid as long as the service lives.
class RandomService {
public:
    explicit RandomService(uint64_t runSeed) : _runSeed(runSeed) {}
    RandomService(const RandomService&) = delete;
    RandomService& operator=(const RandomService&) = delete;

    uint64_t RunSeed() const { return _runSeed; }
    // The stream of that name, made on first use.
    RandomGenerator& Stream(std::string_view name);
    // Every stream starts over as if made under this run seed; references to them stay valid.
    void Reseed(uint64_t runSeed);

    // The seed a stream of that name gets under a run seed.
    static uint64_t StreamSeed(uint64_t runSeed, std::string_view name);
    // A run seed for runs that were given none: the wall clock, mixed. Log it so the run can be replayed.
    static uint64_t SeedFromClock();

private:
    uint64_t _runSeed;
    // A map keeps each generator where it is while others are added.
    std::map<std::string, RandomGenerator, std::less<>> _streams;
};

} // namespace engine
