/*
 * Renders a recipe by adding each note into one float buffer, then scaling, fading and converting
 * that buffer to 16-bit samples. A note runs an oscillator, optionally with a frequency modulator,
 * a detuned copy and noise, through a filter and then an envelope. Oscillators take phase in
 * cycles, so one cycle is 1.0 everywhere here. Phases, noise, filter and envelope are local to a
 * note, so notes share only the buffer they add to. Filter and envelope keep state from sample to
 * sample and must be stepped once per sample, in order.
 */
#include "engine/audio/Synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
// The table holds one entry more than this, so the interpolation in Sine can read a right-hand
// neighbour in the last interval.
constexpr int SINE_TABLE_SIZE = 4096;
// How often the slow parameters of a note (glide, vibrato, modulation depth, filter cutoff) are worked out.
constexpr size_t CONTROL_BLOCK = 16;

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

// The fractional part, in [0, 1). Truncation rather than std::floor, which is a library call on the base
// x86-64 instruction set and was most of the synthesis time.
double Wrap(double phase) {
    // The cast rounds towards zero, so a negative phase leaves a negative fraction: -0.25 stays
    // -0.25 and becomes 0.75 below. The phase must fit in an int64_t.
    const double fraction = phase - static_cast<double>(static_cast<int64_t>(phase));
    return fraction < 0.0 ? fraction + 1.0 : fraction;
}

// Phase in cycles (any real number).
float Sine(double phase) {
    const double wrapped = Wrap(phase);
    // Position in table steps: a phase of 0.25 lands on entry 1024 with no fraction left, which is
    // the sine's peak of 1.
    const double at = wrapped * SINE_TABLE_SIZE;
    const auto index = static_cast<size_t>(at);
    const auto fraction = static_cast<float>(at - static_cast<double>(index));
    const auto& table = SineTable();
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

class Noise {
public:
    // A zero state would stay zero through every shift and xor below, so a zero seed is replaced.
    explicit Noise(uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Dividing by 2^31 gives 0 to 2, and the subtraction centres that on zero.
        return static_cast<float>(_state) / 2147483648.f - 1.f;
    }

private:
    uint32_t _state;
};

// Inlined: it runs once or twice per sample of every note, and a call per sample was a quarter of the time.
[[gnu::always_inline]] inline float Oscillator(Waveform wave, double phase, Noise& noise) {
    const double wrapped = Wrap(phase);
    switch (wave) {
    case Waveform::Sine:
        return Sine(wrapped);
    case Waveform::Triangle:
        // Rises from -1 at phase 0 to 1 at 0.5, then falls back: 0.25 and 0.75 both give 0.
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
    // _k is the damping, the inverse of the resonance. The floor of 0.1 prevents a division by
    // zero and caps the damping at 10.
    Filter(FilterMode mode, float resonance) : _mode(mode), _k(1.f / std::max(resonance, 0.1f)) {}
    void SetCutoff(float hz, int sampleRate) {
        // The tangent below grows without bound at half the sample rate, so the cutoff stops at
        // 0.45 of it: 19845 Hz at 44100.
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
        // Both integrator states move on only after v1 and v2 were computed from the old ones.
        // SetCutoff leaves them alone, so a sweep continues without a jump in state.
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

// The envelope stepped sample by sample: linear attack, exponential decay towards the sustain level (a
// multiply per sample instead of an exp), hold, and a linear release from wherever the gate ended.
class EnvelopeStepper {
public:
    // The decay factor leaves e^-3, about 5%, of the distance to the sustain level after Decay
    // seconds. The minimum of one sample keeps zero times from dividing by zero; a zero attack is
    // at full level on its first sample.
    EnvelopeStepper(const SynthEnvelope& envelope, double gate, double rate)
        : _sustain(envelope.Sustain), _gateSamples(static_cast<int64_t>(gate * rate)),
          _attackStep(1.f / std::max(1.f, envelope.Attack * static_cast<float>(rate))),
          _decayFactor(static_cast<float>(std::exp(-3.0 / std::max(1.0, envelope.Decay * rate)))),
          _releaseSamples(std::max<int64_t>(1, static_cast<int64_t>(envelope.Release * rate))) {}

    float Next() {
        const int64_t at = _sample++;
        if (at < _gateSamples) {
            return Held();
        }
        // Runs once, at the first sample past the gate. The level reached there is frozen, so a
        // note released during its attack fades from that level, not from 1.
        if (at == _gateSamples) {
            _releaseFrom = Held();
        }
        const int64_t intoRelease = at - _gateSamples;
        if (intoRelease >= _releaseSamples) {
            return 0.f;
        }
        return _releaseFrom * (1.f - static_cast<float>(intoRelease) / static_cast<float>(_releaseSamples));
    }

private:
    float Held() {
        if (_attack < 1.f) {
            _attack = std::min(1.f, _attack + _attackStep);
            _level = _attack;
            return _level;
        }
        // _fall shrinks from 1 towards 0. With a sustain of 0.5 and _fall at 0.05 the level is
        // 0.525.
        _fall *= _decayFactor;
        _level = _sustain + (1.f - _sustain) * _fall;
        return _level;
    }

    float _sustain;
    int64_t _gateSamples;
    float _attackStep;
    float _decayFactor;
    int64_t _releaseSamples;
    int64_t _sample = 0;
    float _attack = 0.f;
    float _fall = 1.f;
    float _level = 0.f;
    float _releaseFrom = 0.f;
};

// Moves by equal ratios, as pitch is heard: from 220 to 880 at share 0.5 gives 440. A share past 1
// stays at the end value, which holds a finished glide through the release.
double Exponential(double from, double to, double share) {
    if (from <= 0.0 || to <= 0.0) {
        return from;
    }
    return from * std::pow(to / from, std::clamp(share, 0.0, 1.0));
}

// Everything that changes slowly (pitch glide, vibrato, modulation depth, filter cutoff) is worked out once
// per block of CONTROL_BLOCK samples; only the oscillators, the filter and the envelope run per sample.
void RenderNote(const SynthRecipe& recipe, const SynthNote& note, uint32_t seed, std::vector<float>& mix) {
    if (note.Instrument < 0 || static_cast<size_t>(note.Instrument) >= recipe.Instruments.size()) {
        return;
    }
    const SynthInstrument& instrument = recipe.Instruments[static_cast<size_t>(note.Instrument)];
    const double rate = recipe.SampleRate;
    // The release follows the gate, so the note sounds for longer than its Duration.
    const double span = note.Duration + instrument.Envelope.Release;
    const auto first = static_cast<size_t>(std::max(0.0, std::ceil(note.Start * rate)));
    // A note running past the end of the clip is cut there; one that starts after the end never
    // enters the loop.
    const size_t last = std::min(mix.size(), static_cast<size_t>((note.Start + span) * rate) + 1);
    Noise noise(seed);
    Filter filter(instrument.Filter, instrument.Resonance);
    EnvelopeStepper envelope(instrument.Envelope, note.Duration, rate);
    const double detune = std::pow(2.0, instrument.DetuneCents / 1200.0);
    const float gain = instrument.Gain * note.Velocity;
    double phase = 0.0;
    // The second oscillator starts a quarter cycle away, so the two are not in step at the onset.
    double detunedPhase = 0.25;
    double modPhase = 0.0;
    double step = 0.0;
    double modIndex = 0.0;
    for (size_t i = first; i < last; ++i) {
        const size_t intoNote = i - first;
        // Sample 0 is a block start too, so step, modIndex and the cutoff are set before their
        // first use.
        if (intoNote % CONTROL_BLOCK == 0) {
            const double t = static_cast<double>(intoNote) / rate;
            double hz = note.GlideTo > 0.f ? Exponential(note.Frequency, note.GlideTo, t / note.Duration)
                                           : static_cast<double>(note.Frequency);
            if (instrument.VibratoCents > 0.f) {
                hz *= std::pow(2.0, instrument.VibratoCents * Sine(instrument.VibratoHz * t) / 1200.0);
            }
            step = hz / rate;
            modIndex = instrument.FmDecay > 0.f ? instrument.FmIndex * std::exp(-t / instrument.FmDecay)
                                                : instrument.FmIndex;
            // The cutoff moves slowly: a tan every fourth block is plenty, and once for a fixed one.
            const bool sweeps = instrument.CutoffStart != instrument.CutoffEnd;
            if (instrument.Filter != FilterMode::None &&
                (intoNote == 0 || (sweeps && intoNote % (4 * CONTROL_BLOCK) == 0))) {
                filter.SetCutoff(
                    static_cast<float>(Exponential(instrument.CutoffStart, instrument.CutoffEnd, t / span)),
                    recipe.SampleRate);
            }
        }
        double modulation = 0.0;
        if (instrument.FmIndex > 0.f) {
            // The modulator advances by the carrier's step, so their ratio holds through glide and
            // vibrato.
            modPhase += step * instrument.FmRatio;
            // The index is in radians and phase is in cycles, hence the division: an index of 2
            // shifts the phase by at most 0.32 cycles.
            modulation = modIndex * Sine(modPhase) / TWO_PI;
        }
        phase += step;
        float sample = Oscillator(instrument.Wave, phase + modulation, noise);
        if (instrument.DetuneCents != 0.f) {
            detunedPhase += step * detune;
            sample = 0.5f * (sample + Oscillator(instrument.Wave, detunedPhase + modulation, noise));
        }
        if (instrument.NoiseMix > 0.f) {
            // A crossfade, not a sum: a NoiseMix of 0.25 keeps 0.75 of the tone.
            sample += instrument.NoiseMix * (noise.Next() - sample);
        }
        mix[i] += filter.Process(sample) * gain * envelope.Next();
    }
}

} // namespace

AudioClip Synthesiser::Render(const SynthRecipe& recipe) {
    AudioClip clip;
    clip.SampleRate = recipe.SampleRate;
    const auto length = static_cast<size_t>(std::llround(std::max(recipe.Length, 0.0) * recipe.SampleRate));
    std::vector<float> mix(length, 0.f);
    for (size_t n = 0; n < recipe.Notes.size(); ++n) {
        // The note's index goes into its seed, so notes have their own noise and the same recipe
        // renders the same way again.
        RenderNote(recipe, recipe.Notes[n], recipe.Seed * 2654435761u + static_cast<uint32_t>(n) + 1u, mix);
    }
    float peak = 0.f;
    for (float& sample : mix) {
        sample *= recipe.Gain;
        peak = std::max(peak, std::abs(sample));
    }
    // A silent mix has a peak of 0 and takes the 1, so nothing is divided by zero.
    const float scale = peak > PEAK ? PEAK / peak : 1.f;
    // At most half the clip, so the two fades cannot overlap: 132 samples at 44100 Hz.
    const auto edge = std::min(length / 2, static_cast<size_t>(EDGE_SECONDS * recipe.SampleRate));
    clip.Samples.resize(length);
    for (size_t i = 0; i < length; ++i) {
        float sample = mix[i] * scale;
        const size_t fromEnd = length - 1 - i;
        if (edge > 0 && std::min(i, fromEnd) < edge) {
            sample *= static_cast<float>(std::min(i, fromEnd)) / static_cast<float>(edge);
        }
        const float scaled = sample * 32767.f;
        // The cast truncates, so half a step away from zero makes it round to nearest. With the
        // peak held to PEAK the value stays within about 29163 and fits.
        clip.Samples[i] = static_cast<int16_t>(scaled + (scaled >= 0.f ? 0.5f : -0.5f));
    }
    return clip;
}

float Synthesiser::MidiHz(int note) {
    return static_cast<float>(440.0 * std::pow(2.0, (note - 69) / 12.0));
}

float Synthesiser::NoteHz(std::string_view name) {
    // Semitones above C, not A, because octave numbers change at C.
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
    // Exactly one digit must be left. The length is tested first, so "C#" is rejected before
    // name[at] would read past its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') {
        return 0.f;
    }
    const int octave = name[at] - '0';
    // "A4" gives 5 * 12 + 9 = 69. "Cb4" gives 60 - 1 = 59, the same note as "B3".
    return MidiHz((octave + 1) * 12 + semitone);
}

} // namespace engine
