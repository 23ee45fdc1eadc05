#pragma once

#include "engine/audio/IAudioDevice.h"

namespace engine {

// Plays nothing: the device of headless runs and of a desktop run without sound hardware.
class SilentAudioDevice final : public IAudioDevice {
public:
    void Start(VoiceId, const std::string&, const VoiceSettings&) override {}
    void SetVolume(VoiceId, float) override {}
    void SetPitch(VoiceId, float) override {}
    void Pause(VoiceId) override {}
    void Resume(VoiceId) override {}
    void Stop(VoiceId) override {}
};

} // namespace engine
