/*
 * Checks the mixer by its output: clips of constant level are mixed at 1000 frames a second, so
 * gains, ramps and lengths can be read straight off the samples. Each test builds its own mixer,
 * starts voices by number and pulls frames through the Mix helper, each call going on where the
 * last one ended.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr int RATE = 1000;

// A clip of constant level: whatever the mixer does to it shows as the gain.
std::shared_ptr<const AudioClip> Flat(size_t samples, int16_t level = 16384, int rate = RATE) {
    auto clip = std::make_shared<AudioClip>();
    clip->SampleRate = rate;
    // A sample becomes a float by division by 32768, so the default level of 16384 reads as 0.5 at
    // full volume.
    clip->Samples.assign(samples, level);
    return clip;
}

std::vector<float> Mix(AudioMixer& mixer, size_t frames) {
    std::vector<float> out(frames);
    mixer.Mix(out.data(), frames);
    return out;
}

size_t Nonzero(const std::vector<float>& out) {
    return static_cast<size_t>(std::count_if(out.begin(), out.end(), [](float s) { return s != 0.f; }));
}

float LargestStep(const std::vector<float>& out) {
    float largest = 0.f;
    for (size_t i = 1; i < out.size(); ++i) {
        largest = std::max(largest, std::abs(out[i] - out[i - 1]));
    }
    return largest;
}

TEST(AudioMixerTest, PitchSetsHowFastAClipIsRead) {
    struct Case {
        float pitch;
        int clipRate;
        size_t sounding;
    };
    // 100 samples at the output rate; an octave up is half as long; a clip at half the rate lasts twice as
    // long.
    const Case cases[] = {{1.f, RATE, 100}, {2.f, RATE, 50}, {0.5f, RATE, 200}, {1.f, RATE / 2, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioMixer mixer(RATE);
        mixer.Start(1, Flat(100, 16384, c.clipRate), {1.f, c.pitch, false});
        // The 400 frames outlast the longest case: 100 samples at half the output rate sound for
        // 200. The voice has therefore ended by the time Has is asked.
        EXPECT_EQ(Nonzero(Mix(mixer, 400)), c.sounding);
        EXPECT_FALSE(mixer.Has(1));
        EXPECT_FALSE(mixer.IsAudible());
    }
}

TEST(AudioMixerTest, LoopsWrapAroundUntilStopped) {
    AudioMixer mixer(RATE);
    mixer.Start(1, Flat(30), {0.5f, 1.f, true});
    const auto out = Mix(mixer, 300);
    EXPECT_EQ(Nonzero(out), 300u);
    // Volume 0.5 times level 0.5 gives 0.25; frame 299 is the last of the tenth pass through the
    // 30 samples.
    EXPECT_FLOAT_EQ(out[299], 0.25f);
    mixer.Stop(1);
    Mix(mixer, 300);
    EXPECT_FALSE(mixer.Has(1));
}

TEST(AudioMixerTest, VolumeChangesPausesAndStopsRampInsteadOfClicking) {
    // At 1 kHz the ramp is 5 samples long; a step of the whole level in one sample would be a click.
    AudioMixer mixer(RATE);
    mixer.Start(1, Flat(10000, 32767), {1.f, 1.f, true});
    std::vector<float> out = Mix(mixer, 10);
    mixer.SetVolume(1, 0.f);
    std::vector<float> more = Mix(mixer, 20);
    // The pieces are joined into one signal so that the steps between Mix calls are measured too,
    // which is where each change begins.
    out.insert(out.end(), more.begin(), more.end());
    mixer.SetVolume(1, 1.f);
    more = Mix(mixer, 20);
    out.insert(out.end(), more.begin(), more.end());
    mixer.Pause(1);
    more = Mix(mixer, 20);
    out.insert(out.end(), more.begin(), more.end());
    EXPECT_FALSE(mixer.IsAudible());
    mixer.Resume(1);
    EXPECT_TRUE(mixer.IsAudible());
    more = Mix(mixer, 20);
    out.insert(out.end(), more.begin(), more.end());
    mixer.Stop(1);
    more = Mix(mixer, 20);
    out.insert(out.end(), more.begin(), more.end());
    // A full-scale ramp over 5 samples moves 0.2 per sample; 0.21 leaves room for rounding.
    EXPECT_LE(LargestStep(out), 0.21f);
    EXPECT_EQ(out.back(), 0.f);
    EXPECT_FALSE(mixer.Has(1));
}

TEST(AudioMixerTest, AVoiceWithoutItsClipIsSilentUntilItGetsOne) {
    AudioMixer mixer(RATE);
    mixer.Start(1, nullptr, {0.f, 1.f, true});
    EXPECT_FALSE(mixer.IsAudible());
    EXPECT_EQ(Nonzero(Mix(mixer, 50)), 0u);
    // Having no clip does not end the voice, so one can still be attached.
    EXPECT_TRUE(mixer.Has(1));
    mixer.Attach(1, Flat(20));
    mixer.SetVolume(1, 1.f);
    EXPECT_TRUE(mixer.IsAudible());
    // Not all 50 frames are required, as the volume ramps up from zero.
    EXPECT_GT(Nonzero(Mix(mixer, 50)), 40u);
}

TEST(AudioMixerTest, VoicesAddUpAndTheSumIsHeldAtFullScale) {
    AudioMixer mixer(RATE);
    for (VoiceId voice = 1; voice <= 3; ++voice) {
        mixer.Start(voice, Flat(100, 16384), {1.f, 1.f, false});
    }
    const auto out = Mix(mixer, 10);
    // Three voices of 0.5 add up to 1.5, which is held at 1.
    EXPECT_FLOAT_EQ(out[5], 1.f);
    mixer.Stop(2);
    mixer.Stop(3);
    // Long enough for both stopped voices to ramp out, while voice 1 is only 30 samples into its
    // 100.
    Mix(mixer, 20);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.5f);
    EXPECT_EQ(mixer.VoiceCount(), 1u);
}

TEST(AudioMixerTest, RestartingAVoiceReplacesWhatItPlayed) {
    AudioMixer mixer(RATE);
    mixer.Start(7, Flat(1000, 8192), {1.f, 1.f, false});
    Mix(mixer, 10);
    mixer.Start(7, Flat(1000, 16384), {1.f, 1.f, false});
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    // The new clip alone reads as 0.5; the old one would give 0.25, and both together 0.75.
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.5f);
}

} // namespace
} // namespace engine
