#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Mono 16-bit PCM, the form every clip is kept in: synthesised clips need no more, and half the memory of
// floats matters for music loops of several seconds.
struct AudioClip {
    static constexpr int DEFAULT_SAMPLE_RATE = 44100;

    int SampleRate = DEFAULT_SAMPLE_RATE;
    std::vector<int16_t> Samples;

    double LengthSeconds() const {
        return SampleRate > 0 ? static_cast<double>(Samples.size()) / static_cast<double>(SampleRate) : 0.0;
    }
    size_t MemoryBytes() const { return Samples.size() * sizeof(int16_t); }
};

} // namespace engine
