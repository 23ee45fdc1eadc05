#pragma once

#include "engine/audio/ClipRegistry.h"
#include "engine/audio/IAudioDevice.h"

#include <memory>
#include <utility>

namespace engine {

class Clock;
class RecordingAudioDevice;

// A world's audio: the clip registry, the device that plays (silent until one is installed) and the voice
// numbers the sources draw. Every World has one (World::Audio()).
class AudioSystem {
public:
    explicit AudioSystem(const Clock& clock);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    ClipRegistry& Clips() { return _clips; }
    const ClipRegistry& Clips() const { return _clips; }
    IAudioDevice& Device() { return *_device; }
    const Clock& GetClock() const { return _clock; }

    // Installs the device (null: silent again). Install it before anything plays: voices already playing are
    // not carried over, so they stay silent until they are started again.
    void SetDevice(std::unique_ptr<IAudioDevice> device);
    template <class T, class... Args> T& InstallDevice(Args&&... args) {
        auto device = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *device;
        SetDevice(std::move(device));
        return ref;
    }
    // Installs a recorder on this system's clock and clips, for tests.
    RecordingAudioDevice& InstallRecorder();

    // Once a frame (World::Frame calls it last).
    void Update() { _device->Update(); }

    // A new voice number, never 0 and never handed out twice.
    VoiceId NewVoice() { return ++_lastVoice; }

private:
    const Clock& _clock;
    // Declared before the device: a mixing device reads clips the registry made until it is gone.
    ClipRegistry _clips;
    std::unique_ptr<IAudioDevice> _device;
    VoiceId _lastVoice = 0;
};

} // namespace engine
