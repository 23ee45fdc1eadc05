#include "engine/backend/sdl/SdlAudioDevice.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

// Sets an environment variable for the life of the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
            _had = true;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_had) {
            setenv(_name, _old.c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::string _old;
    bool _had = false;
};

// A world whose sound goes to the SDL device, with a music loop playing before the device opens (as the
// first frame's menu music does) and every log line kept.
class SdlAudioDeviceTest : public ::testing::TestWithParam<const char*> {
protected:
    SdlAudioDeviceTest()
        : _env("SDL_AUDIODRIVER", GetParam()),
          _previousSink(Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); })),
          runner(world), device(world.Audio().InstallDevice<SdlAudioDevice>(world.Audio().Clips())) {
        AudioClip music;
        music.Samples.assign(AudioClip::DEFAULT_SAMPLE_RATE * 2, 100);
        world.Audio().Clips().Register("Music", music);
        source = &world.CreateNode("Music").AddComponent<AudioSource>();
    }
    ~SdlAudioDeviceTest() override { Log::SetSink(_previousSink); }

    ScopedEnv _env;
    Log::Sink _previousSink;

public:
    std::vector<std::string> lines;
    World world;
    HeadlessRunner runner;
    SdlAudioDevice& device;
    AudioSource* source = nullptr;
};

TEST_P(SdlAudioDeviceTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    AudioSource::PlayOptions loop;
    loop.Loop = true;
    loop.Volume = 0.6f;
    source->Play("Music", loop);
    runner.Step();
    EXPECT_FALSE(device.Open());
    EXPECT_FALSE(device.Open());
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.IsRunning());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("runs silent"), std::string::npos) << lines[0];
    // Nothing else changes: the source model goes on as it would with sound.
    source->SetPitch(1.5f);
    source->Pause();
    runner.RunFor(1.0);
    source->Resume();
    runner.RunFor(1.0);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(lines.size(), 1u);
}

// The dummy driver is what CI runs with; an unknown one stands for a machine without sound.
INSTANTIATE_TEST_SUITE_P(Drivers, SdlAudioDeviceTest, ::testing::Values("dummy", "nonexistent"),
                         [](const ::testing::TestParamInfo<const char*>& driver) {
                             return std::string(driver.param);
                         });

} // namespace
} // namespace engine
