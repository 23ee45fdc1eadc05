#include "engine/audio/Synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr int SINE_TABLE_SIZE = 4096;
// How often a sweeping filter recomputes its coefficients, in samples.
constexpr int FILTER_BLOCK = 16;

// A table lookup is several times cheaper than std::sin, and music loops take millions of oscillator steps.
const std::array<float, SINE_TABLE_SIZE + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, SINE_TABLE_SIZE + 1> values{};
        for (int i = 0; i <= SINE_TABLE_SIZE; ++i) {
            values[static_cast<size_t>(i)] = static_cast<float>(std::sin(TWO_PI * i / SINE_TABLE_SIZE));
        }
        return values;
    }();
    return table;
}

// Phase in cycles (any real number).
float Sine(double phase) {
    const double wrapped = phase - std::floor(phase);
    const double at = wrapped * SINE_TABLE_SIZE;
    const auto index = static_cast<size_t>(at);
    const auto fraction = static_cast<float>(at - static_cast<double>(index));
    const auto& table = SineTable();
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.f - 1.f;
    }

private:
    uint32_t _state;
};

float Oscillator(Waveform wave, double phase, Noise& noise) {
    const double wrapped = phase - std::floor(phase);
    switch (wave) {
    case Waveform::Sine:
        return Sine(phase);
    case Waveform::Triangle:
        return static_cast<float>(wrapped < 0.5 ? 4.0 * wrapped - 1.0 : 3.0 - 4.0 * wrapped);
    case Waveform::Square:
        return wrapped < 0.5 ? 1.f : -1.f;
    case Waveform::Saw:
        return static_cast<float>(2.0 * wrapped - 1.0);
    case Waveform::Noise:
        return noise.Next();
    }
    return 0.f;
}

// A state-variable filter (the trapezoidal form, stable at any cutoff below Nyquist).
class Filter {
public:
    Filter(FilterMode mode, float resonance) : _mode(mode), _k(1.f / std::max(resonance, 0.1f)) {}
    void SetCutoff(float hz, int sampleRate) {
        const float limited = std::clamp(hz, 20.f, 0.45f * static_cast<float>(sampleRate));
        const auto g = static_cast<float>(std::tan(std::numbers::pi * limited / sampleRate));
        _a1 = 1.f / (1.f + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }
    float Process(float in) {
        const float v3 = in - _ic2;
        const float v1 = _a1 * _ic1 + _a2 * v3;
        const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.f * v1 - _ic1;
        _ic2 = 2.f * v2 - _ic2;
        switch (_mode) {
        case FilterMode::LowPass:
            return v2;
        case FilterMode::BandPass:
            return v1;
        case FilterMode::HighPass:
            return in - _k * v1 - v2;
        case FilterMode::None:
            break;
        }
        return in;
    }

private:
    FilterMode _mode;
    float _k;
    float _a1 = 0.f;
    float _a2 = 0.f;
    float _a3 = 0.f;
    float _ic1 = 0.f;
    float _ic2 = 0.f;
};

float EnvelopeAt(const SynthEnvelope& envelope, double t, double gate) {
    const auto level = [&envelope](double at) {
        if (at < envelope.Attack) {
            return static_cast<float>(at / std::max(envelope.Attack, 1e-4f));
        }
        const double intoDecay = at - envelope.Attack;
        const double fall = std::exp(-intoDecay / std::max(envelope.Decay, 1e-4f) * 3.0);
        return static_cast<float>(envelope.Sustain + (1.0 - envelope.Sustain) * fall);
    };
    if (t < gate) {
        return level(t);
    }
    const double intoRelease = t - gate;
    if (intoRelease >= envelope.Release) {
        return 0.f;
    }
    return level(gate) * static_cast<float>(1.0 - intoRelease / std::max(envelope.Release, 1e-4f));
}

double Exponential(double from, double to, double share) {
    if (from <= 0.0 || to <= 0.0) {
        return from;
    }
    return from * std::pow(to / from, std::clamp(share, 0.0, 1.0));
}

void RenderNote(const SynthRecipe& recipe, const SynthNote& note, uint32_t seed, std::vector<float>& mix) {
    if (note.Instrument < 0 || static_cast<size_t>(note.Instrument) >= recipe.Instruments.size()) {
        return;
    }
    const SynthInstrument& instrument = recipe.Instruments[static_cast<size_t>(note.Instrument)];
    const double rate = recipe.SampleRate;
    const double span = note.Duration + instrument.Envelope.Release;
    const auto first = static_cast<size_t>(std::max(0.0, note.Start * rate));
    const size_t last = std::min(mix.size(), static_cast<size_t>((note.Start + span) * rate) + 1);
    Noise noise(seed);
    Filter filter(instrument.Filter, instrument.Resonance);
    const double detune = std::pow(2.0, instrument.DetuneCents / 1200.0);
    double phase = 0.0;
    double detunedPhase = 0.25;
    double modPhase = 0.0;
    double vibratoPhase = 0.0;
    for (size_t i = first; i < last; ++i) {
        const double t = static_cast<double>(i) / rate - note.Start;
        if (t < 0.0) {
            continue;
        }
        const size_t step = i - first;
        if (instrument.Filter != FilterMode::None && step % FILTER_BLOCK == 0) {
            filter.SetCutoff(
                static_cast<float>(Exponential(instrument.CutoffStart, instrument.CutoffEnd, t / span)),
                recipe.SampleRate);
        }
        double hz = note.GlideTo > 0.f ? Exponential(note.Frequency, note.GlideTo, t / note.Duration)
                                       : static_cast<double>(note.Frequency);
        if (instrument.VibratoCents > 0.f) {
            vibratoPhase += instrument.VibratoHz / rate;
            hz *= std::pow(2.0, instrument.VibratoCents * Sine(vibratoPhase) / 1200.0);
        }
        double modulation = 0.0;
        if (instrument.FmIndex > 0.f) {
            modPhase += hz * instrument.FmRatio / rate;
            const double index = instrument.FmDecay > 0.f
                                     ? instrument.FmIndex * std::exp(-t / instrument.FmDecay)
                                     : instrument.FmIndex;
            modulation = index * Sine(modPhase) / TWO_PI;
        }
        phase += hz / rate;
        float sample = Oscillator(instrument.Wave, phase + modulation, noise);
        if (instrument.DetuneCents != 0.f) {
            detunedPhase += hz * detune / rate;
            sample = 0.5f * (sample + Oscillator(instrument.Wave, detunedPhase + modulation, noise));
        }
        if (instrument.NoiseMix > 0.f) {
            sample += instrument.NoiseMix * (noise.Next() - sample);
        }
        sample = filter.Process(sample);
        mix[i] +=
            sample * instrument.Gain * note.Velocity * EnvelopeAt(instrument.Envelope, t, note.Duration);
    }
}

} // namespace

AudioClip Synthesiser::Render(const SynthRecipe& recipe) {
    AudioClip clip;
    clip.SampleRate = recipe.SampleRate;
    const auto length = static_cast<size_t>(std::llround(std::max(recipe.Length, 0.0) * recipe.SampleRate));
    std::vector<float> mix(length, 0.f);
    for (size_t n = 0; n < recipe.Notes.size(); ++n) {
        RenderNote(recipe, recipe.Notes[n], recipe.Seed * 2654435761u + static_cast<uint32_t>(n) + 1u, mix);
    }
    float peak = 0.f;
    for (float& sample : mix) {
        sample *= recipe.Gain;
        peak = std::max(peak, std::abs(sample));
    }
    const float scale = peak > PEAK ? PEAK / peak : 1.f;
    const auto edge = std::min(length / 2, static_cast<size_t>(EDGE_SECONDS * recipe.SampleRate));
    clip.Samples.resize(length);
    for (size_t i = 0; i < length; ++i) {
        float sample = mix[i] * scale;
        const size_t fromEnd = length - 1 - i;
        if (edge > 0 && std::min(i, fromEnd) < edge) {
            sample *= static_cast<float>(std::min(i, fromEnd)) / static_cast<float>(edge);
        }
        clip.Samples[i] = static_cast<int16_t>(std::lround(sample * 32767.f));
    }
    return clip;
}

float Synthesiser::MidiHz(int note) {
    return static_cast<float>(440.0 * std::pow(2.0, (note - 69) / 12.0));
}

float Synthesiser::NoteHz(std::string_view name) {
    static constexpr std::array<int, 7> SEMITONES = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return 0.f;
    }
    int semitone = SEMITONES[static_cast<size_t>(name[0] - 'A')];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') {
        return 0.f;
    }
    const int octave = name[at] - '0';
    return MidiHz((octave + 1) * 12 + semitone);
}

} // namespace engine
