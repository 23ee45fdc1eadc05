/*
 * Starts with a silent device and swaps it on request.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"

namespace engine {

AudioSystem::AudioSystem(const Clock& clock)
    : _clock(clock), _device(std::make_unique<SilentAudioDevice>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetDevice(std::unique_ptr<IAudioDevice> device) {
    // Null becomes a silent device, so Device and Update can dereference the pointer without a
    // check.
    _device = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

RecordingAudioDevice& AudioSystem::InstallRecorder() {
    return InstallDevice<RecordingAudioDevice>(_clock, _clips);
}

} // namespace engine
