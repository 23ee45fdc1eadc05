// What one audio callback costs the mixer: 1024 output frames of N voices at pitches off 1 (the resampling
// path), the size of SDL's buffer in SdlAudioDevice.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Synthesiser.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times two separate costs: mixing looping voices into a fixed output buffer, and rendering a
// recipe into a clip. The mixing half renders its clip and starts its voices before the timed
// loop, so the loop holds nothing but Mix; the second half times Render itself.
void MixVoices(benchmark::State& state) {
    engine::SynthRecipe recipe;
    recipe.Length = 2.0;
    recipe.Instruments = {engine::SynthInstrument{}};
    recipe.Notes = {engine::SynthNote{0.0, 1.9, 440.f, 0.f, 1.f, 0}};
    const auto clip = std::make_shared<const engine::AudioClip>(engine::Synthesiser::Render(recipe));
    engine::AudioMixer mixer(44100);
    const auto voices = static_cast<engine::VoiceId>(state.range(0));
    for (engine::VoiceId voice = 1; voice <= voices; ++voice) {
        // Looping keeps the voice count constant however many iterations run. Voice 1 plays at
        // pitch 1.07 and voice 8 at 1.56.
        mixer.Start(voice, clip, {0.5f, 1.f + 0.07f * static_cast<float>(voice), true});
    }
    std::vector<float> out(1024);
    for (auto _ : state) {
        mixer.Mix(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    // Items are output frames, not multiplied by voices, so the rate compares directly with the
    // 44100 frames a second of output needs.
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(MixVoices)->Arg(1)->Arg(4)->Arg(8);

void RenderMenuMusicBar(benchmark::State& state) {
    engine::SynthRecipe recipe;
    recipe.Length = 3.0;
    recipe.SampleRate = 22050;
    engine::SynthInstrument pad;
    pad.Wave = engine::Waveform::Triangle;
    pad.DetuneCents = 7.f;
    pad.Filter = engine::FilterMode::LowPass;
    recipe.Instruments = {pad};
    for (int i = 0; i < 4; ++i) {
        recipe.Notes.push_back({0.0, 2.5, 220.f * static_cast<float>(i + 1), 0.f, 0.5f, 0});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Synthesiser::Render(recipe));
    }
}
BENCHMARK(RenderMenuMusicBar)->Unit(benchmark::kMillisecond);

} // namespace
