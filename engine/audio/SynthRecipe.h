#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };
enum class FilterMode { None, LowPass, BandPass, HighPass };

// Attack rises linearly to full level; decay falls (exponentially) towards the sustain level; the level holds
// until the note's gate ends; release falls to silence. Seconds, sustain 0 to 1.
struct SynthEnvelope {
    float Attack = 0.005f;
    float Decay = 0.1f;
    float Sustain = 0.f;
    float Release = 0.05f;
};

// How a note sounds: an oscillator (optionally frequency-modulated by a sine for bells and electric pianos,
// doubled with a detuned copy, with vibrato and noise mixed in), shaped by an envelope and an optional
// resonant filter whose cutoff sweeps from start to end over the note.
struct SynthInstrument {
    Waveform Wave = Waveform::Sine;
    float Gain = 1.f;
    // A sine modulator at FmRatio × the note's frequency with index FmIndex, the index falling to nothing
    // with time constant FmDecay seconds (0 keeps it).
    float FmRatio = 0.f;
    float FmIndex = 0.f;
    float FmDecay = 0.f;
    // A second oscillator this many cents off, mixed in equally (0: none).
    float DetuneCents = 0.f;
    float VibratoHz = 0.f;
    float VibratoCents = 0.f;
    // Share of noise mixed into the oscillator (0 to 1).
    float NoiseMix = 0.f;
    SynthEnvelope Envelope;
    FilterMode Filter = FilterMode::None;
    float CutoffStart = 8000.f;
    float CutoffEnd = 8000.f;
    // The filter's Q: 0.7 is flat, higher rings at the cutoff.
    float Resonance = 0.7f;
};

struct SynthNote {
    // Seconds from the clip's start.
    double Start = 0.0;
    // Seconds of gate; the release follows.
    double Duration = 0.1;
    float Frequency = 440.f;
    // When above 0, the frequency glides (exponentially) to this over the gate.
    float GlideTo = 0.f;
    float Velocity = 1.f;
    // Index into the recipe's instruments.
    int Instrument = 0;
};

// A clip as data: its length, instruments and notes. Rendering it is deterministic: noise comes from a
// generator seeded from Seed and the note's index.
struct SynthRecipe {
    double Length = 0.5;
    int SampleRate = AudioClip::DEFAULT_SAMPLE_RATE;
    float Gain = 1.f;
    uint32_t Seed = 1;
    std::vector<SynthInstrument> Instruments;
    std::vector<SynthNote> Notes;
};

} // namespace engine
