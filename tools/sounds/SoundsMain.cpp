// Renders every clip of the game, says how long synthesis took and how much memory the clips take, and
// describes each one (length, level, loudest frequency); with a folder, writes them as WAV files to listen
// to.
//   tenfold-sounds [WAV_DIR]
// Or plays one clip in a loop on the desktop device for a while, then holds it at volume 0 as long again,
// and prints the process's CPU share of each half (the device's mixing, and its pause while silent):
//   tenfold-sounds --play CLIP SECONDS
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synthesiser.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/config/SoundRecipes.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

// Writes a 44-byte header for 16-bit mono PCM, then the samples. Numbers go out in the machine's
// own byte order, which matches the format on a little-endian host.
void WriteWav(const std::string& path, const engine::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    const auto put32 = [&out](uint32_t value) { out.write(reinterpret_cast<const char*>(&value), 4); };
    const auto put16 = [&out](uint16_t value) { out.write(reinterpret_cast<const char*>(&value), 2); };
    const auto bytes = static_cast<uint32_t>(clip.MemoryBytes());
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. For 1000 samples this is 2036.
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<uint32_t>(clip.SampleRate));
    // Bytes per second: one channel of two bytes per sample.
    put32(static_cast<uint32_t>(clip.SampleRate) * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    out.write(reinterpret_cast<const char*>(clip.Samples.data()), static_cast<std::streamsize>(bytes));
}

// In-place radix-2 transform, without scaling; the size must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the elements in bit-reversed order, which the passes below need. j counts in step with
    // i but carries from the top bit down: for n = 8, i = 1 gives j = 4. The test i < j swaps each
    // pair once; without it the second visit would undo the first.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    // Each pass joins neighbouring transforms of len / 2 into ones of len, with w turning by one
    // step per element.
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// The loudest frequency over the whole clip (averaged magnitude of Hann-windowed blocks).
double SpectrumPeak(const engine::AudioClip& clip) {
    constexpr size_t N = 4096;
    std::vector<double> magnitude(N / 2, 0.0);
    // Blocks overlap by half, since the window fades out their edges: 10000 samples give starts at
    // 0, 2048 and 4096. Taking the larger of size and N gives a clip shorter than a block one
    // pass, padded with zeros.
    for (size_t start = 0; start + N <= std::max(clip.Samples.size(), N); start += N / 2) {
        std::vector<std::complex<double>> block(N);
        for (size_t i = 0; i < N; ++i) {
            const double sample = start + i < clip.Samples.size() ? clip.Samples[start + i] / 32768.0 : 0.0;
            block[i] = sample * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / N));
        }
        Fft(block);
        // Bin 0 is left at zero so that a constant offset can't win; a silent clip therefore
        // reports 0 Hz.
        for (size_t k = 1; k < N / 2; ++k) {
            magnitude[k] += std::abs(block[k]);
        }
    }
    const auto peak = std::max_element(magnitude.begin(), magnitude.end()) - magnitude.begin();
    // A bin is SampleRate / 4096 wide, so at 44100 Hz bin 41 stands for about 441 Hz and the
    // answer is no finer than about 11 Hz.
    return static_cast<double>(peak) * clip.SampleRate / static_cast<double>(N);
}

// User plus system time of the whole process, so work done on other threads, such as audio mixing,
// counts too.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Frames of 100 ms for the given wall time, as an idle loop that wakes ten times a second would run them.
double CpuShareWhile(engine::World& world, double seconds) {
    const double cpu = CpuSeconds();
    const auto begin = std::chrono::steady_clock::now();
    for (int frame = 0; frame < static_cast<int>(seconds * 10); ++frame) {
        world.Frame(0.1);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Divides by the measured time, not the requested one, because sleeps overrun and frames take
    // time themselves. The result is a percentage of one core, so several busy threads could take
    // it past 100.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return (CpuSeconds() - cpu) / wall * 100.0;
}

// Measures the playing clip, then two stretches at volume 0, then the clip made audible again, all
// on one looping source. Returns 1 if the device can't be opened.
int Play(const std::string& clip, double seconds) {
    engine::World world;
    tenfold::RegisterSoundClips(world.Audio().Clips());
    auto& device = world.Audio().InstallDevice<engine::SdlAudioDevice>(world.Audio().Clips());
    if (!device.Open()) {
        return 1;
    }
    auto& source = world.CreateNode("Speaker").AddComponent<engine::AudioSource>();
    engine::AudioSource::PlayOptions options;
    options.Loop = true;
    options.Volume = 0.6f;
    const auto begin = std::chrono::steady_clock::now();
    source.Play(clip, options);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    std::printf("%s: first play took %.1f ms (synthesis included); device running: %d\n", clip.c_str(), ms,
                device.IsRunning());
    std::printf("playing at 0.6: %.3f %% of a core\n", CpuShareWhile(world, seconds));
    source.SetVolume(0.f);
    // Runs a frame on each side of a real pause, so the volume change has both frames and wall
    // time to take effect before the silent stretch is measured.
    world.Frame(0.1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    world.Frame(0.1);
    std::printf("held at 0, paused (open: %d, running: %d): %.3f %% of a core\n", device.IsOpen(),
                device.IsRunning(), CpuShareWhile(world, 2.5));
    // Run only to let another second of silence pass; its share is dropped.
    CpuShareWhile(world, 1.0);
    std::printf("held at 0, closed for silence (open: %d): %.3f %% of a core\n", device.IsOpen(),
                CpuShareWhile(world, seconds));
    source.SetVolume(0.6f);
    std::printf("audible again (open: %d, running: %d): %.3f %% of a core\n", device.IsOpen(),
                device.IsRunning(), CpuShareWhile(world, 2.0));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--play") {
        return Play(argv[2], std::atof(argv[3]));
    }
    const std::string folder = argc > 1 ? argv[1] : "";
    size_t bytes = 0;
    double total = 0.0;
    std::printf("%-20s %6s %7s %8s %6s %6s %8s %6s\n", "clip", "sec", "kB", "synth ms", "rms", "peak",
                "peak Hz", "ends");
    for (const auto& [name, recipe] : tenfold::SoundRecipes()) {
        const auto begin = std::chrono::steady_clock::now();
        const engine::AudioClip clip = engine::Synthesiser::Render(recipe);
        // Read straight after rendering, so the level and spectrum work below stays out of the
        // synthesis time.
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        total += ms;
        bytes += clip.MemoryBytes();
        double sum = 0.0;
        int peak = 0;
        for (const int16_t sample : clip.Samples) {
            sum += static_cast<double>(sample) * sample;
            // Widened to int first, because the magnitude of -32768 doesn't fit in 16 bits; such a
            // sample prints as a peak of 1.000.
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        const double rms =
            std::sqrt(sum / static_cast<double>(std::max<size_t>(clip.Samples.size(), 1))) / 32768.0;
        // The larger of the first and last sample, in raw 16-bit units: a clip that starts or
        // stops far from zero can be heard to click.
        const int ends = std::max(std::abs(clip.Samples.front()), std::abs(clip.Samples.back()));
        std::printf("%-20s %6.2f %7.1f %8.2f %6.3f %6.3f %8.0f %6d\n", name.c_str(), clip.LengthSeconds(),
                    clip.MemoryBytes() / 1024.0, ms, rms, peak / 32768.0, SpectrumPeak(clip), ends);
        // The folder must already exist, since opening the file doesn't create it.
        if (!folder.empty()) {
            WriteWav(folder + "/" + name + ".wav", clip);
        }
    }
    std::printf("total: %.1f ms synthesis, %.1f kB of PCM\n", total, bytes / 1024.0);
    return 0;
}
