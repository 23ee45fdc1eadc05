#pragma once

#include <array>
#include <cstdint>

namespace engine {

// splitmix64's output step on value + its increment: a well-spread 64-bit mix of one value, for deriving
// seeds from seeds.
uint64_t SplitMix64(uint64_t value);

// A small, fast uniform generator (xoshiro256**, seeded through splitmix64). The range mapping is our own so
// that a seed gives the same numbers with every standard library.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0x7E4F01DULL) { Seed(seed); }

    // The generator's whole position in its sequence, so a run can be saved and continued.
    using State = std::array<uint64_t, 4>;

    void Seed(uint64_t seed);
    State GetState() const { return {_state[0], _state[1], _state[2], _state[3]}; }
    // False (and nothing changed) for the all-zero state, which xoshiro never leaves.
    bool SetState(const State& state);
    uint64_t NextU64();
    // Uniform in [0, 1).
    double NextDouble() { return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float Value() { return Range(0.f, 1.f); }

private:
    uint64_t _state[4] = {};
};

} // namespace engine
