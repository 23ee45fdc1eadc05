#include "engine/core/RandomService.h"

#include <chrono>

namespace engine {

namespace {

// FNV-1a: a stable hash of the name, the same with every standard library (std::hash is not).
uint64_t NameHash(std::string_view name) {
    uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

} // namespace

RandomGenerator& RandomService::Stream(std::string_view name) {
    if (const auto found = _streams.find(name); found != _streams.end()) {
        return found->second;
    }
    return _streams.emplace(std::string(name), RandomGenerator(StreamSeed(_runSeed, name))).first->second;
}

void RandomService::Reseed(uint64_t runSeed) {
    _runSeed = runSeed;
    for (auto& [name, stream] : _streams) {
        stream.Seed(StreamSeed(runSeed, name));
    }
}

uint64_t RandomService::StreamSeed(uint64_t runSeed, std::string_view name) {
    // The run seed is mixed before the name's hash joins it and the result mixed again, so neighbouring run
    // seeds and similar names still give unrelated streams.
    return SplitMix64(SplitMix64(runSeed) ^ NameHash(name));
}

uint64_t RandomService::SeedFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return SplitMix64(
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

} // namespace engine
