/*
 * Checks the synthesiser, which renders a recipe of instruments and timed notes into 16-bit
 * samples. The tests build small recipes and judge the result by what can be measured: equal
 * samples for repeatability, peaks for loudness and zero crossings for pitch. Note names are
 * tested apart from rendering.
 */
#include "engine/audio/Synthesiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

TEST(SynthesiserTest, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        float hz;
    };
    // Each semitone is a factor of 2^(1/12) from A4 at 440 Hz: C4 lies nine below it, and 440 *
    // 2^(-9/12) = 261.626. A name that cannot be read gives 0: an unknown or lower-case letter, a
    // missing octave, one of two digits, or no text.
    const Case cases[] = {{"A4", 440.f},     {"A5", 880.f},    {"C4", 261.626f}, {"C#5", 554.365f},
                          {"Bb3", 233.082f}, {"E0", 20.6017f}, {"H4", 0.f},      {"A", 0.f},
                          {"A44", 0.f},      {"c4", 0.f},      {"C#", 0.f},      {"", 0.f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Synthesiser::NoteHz(c.name), c.hz, 0.01f) << c.name;
    }
}

// A noisy, filtered, frequency-modulated recipe loud enough to need scaling down.
SynthRecipe Busy(uint32_t seed) {
    SynthRecipe recipe;
    recipe.Length = 0.3;
    recipe.Seed = seed;
    recipe.Gain = 4.f;
    SynthInstrument bell;
    bell.FmRatio = 3.5f;
    bell.FmIndex = 2.f;
    bell.FmDecay = 0.1f;
    SynthInstrument hiss;
    hiss.Wave = Waveform::Noise;
    hiss.Filter = FilterMode::BandPass;
    hiss.CutoffStart = 500.f;
    hiss.CutoffEnd = 5000.f;
    recipe.Instruments = {bell, hiss};
    recipe.Notes = {
        {0.0, 0.2, 660.f, 0.f, 1.f, 0}, {0.05, 0.2, 1000.f, 0.f, 1.f, 1}, {0.1, 0.1, 440.f, 880.f, 1.f, 0}};
    return recipe;
}

TEST(SynthesiserTest, RenderingIsDeterministicAndTheSeedMatters) {
    const AudioClip first = Synthesiser::Render(Busy(5));
    EXPECT_EQ(first.Samples, Synthesiser::Render(Busy(5)).Samples);
    // Only the seed differs here, so a difference in the samples can come from nothing else.
    EXPECT_NE(first.Samples, Synthesiser::Render(Busy(6)).Samples);
}

TEST(SynthesiserTest, LoudRecipesAreScaledBelowFullScaleAndEndsAreSilent) {
    const AudioClip clip = Synthesiser::Render(Busy(5));
    // 0.3 s at 44100 samples a second is 13230 samples.
    EXPECT_EQ(clip.Samples.size(), static_cast<size_t>(0.3 * AudioClip::DEFAULT_SAMPLE_RATE));
    int peak = 0;
    for (const int16_t sample : clip.Samples) {
        // Widened to int first, as the magnitude of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    // One step above the limit is allowed for rounding; the lower bound catches a clip scaled down
    // too far.
    EXPECT_LE(peak, static_cast<int>(Synthesiser::PEAK * 32767.f) + 1);
    EXPECT_GT(peak, static_cast<int>(0.8f * 32767.f));
    EXPECT_EQ(clip.Samples.front(), 0);
    EXPECT_EQ(clip.Samples.back(), 0);
}

TEST(SynthesiserTest, QuietRecipesAreNotRaised) {
    SynthRecipe recipe;
    recipe.Length = 0.1;
    recipe.Gain = 0.1f;
    recipe.Instruments = {SynthInstrument{}};
    SynthNote note;
    note.Duration = 0.08;
    recipe.Notes = {note};
    const AudioClip clip = Synthesiser::Render(recipe);
    const auto peak = *std::max_element(clip.Samples.begin(), clip.Samples.end());
    // The peak must lie above 2621 and at most at 3276, near the gain of 0.1; scaling up to the
    // limit of loud recipes would leave that range.
    EXPECT_LE(peak, static_cast<int16_t>(0.1f * 32767.f));
    EXPECT_GT(peak, static_cast<int16_t>(0.08f * 32767.f));
}

TEST(SynthesiserTest, ANoteOfAnUnknownInstrumentIsSkipped) {
    SynthRecipe recipe;
    recipe.Length = 0.1;
    SynthNote note;
    // The recipe has no instruments, so this index points past the end of the list.
    note.Instrument = 3;
    recipe.Notes = {note};
    const AudioClip clip = Synthesiser::Render(recipe);
    EXPECT_TRUE(std::all_of(clip.Samples.begin(), clip.Samples.end(), [](int16_t s) { return s == 0; }));
}

TEST(SynthesiserTest, ASineLandsOnItsFrequency) {
    SynthRecipe recipe;
    recipe.Length = 1.0;
    SynthInstrument sine;
    sine.Envelope = {0.01f, 1.f, 1.f, 0.01f};
    recipe.Instruments = {sine};
    SynthNote note;
    note.Duration = 0.98;
    note.Frequency = 441.f;
    recipe.Notes = {note};
    const AudioClip clip = Synthesiser::Render(recipe);
    // Upward zero crossings over the steady middle second: one per cycle.
    int crossings = 0;
    // The window opens 0.1 s in, past the start of the note, and spans 22050 samples or 0.5 s: 441
    // Hz gives 220.5 cycles there, so 220 or 221 crossings.
    for (size_t i = 4410; i < 4410 + 44100 / 2; ++i) {
        // Strict below zero and inclusive at it, so a sample of exactly 0 on the way up is counted
        // once.
        crossings += clip.Samples[i - 1] < 0 && clip.Samples[i] >= 0 ? 1 : 0;
    }
    EXPECT_NEAR(crossings, 220, 1);
}

} // namespace
} // namespace engine
