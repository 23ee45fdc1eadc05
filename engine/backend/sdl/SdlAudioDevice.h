#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/IAudioDevice.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class ClipRegistry;

// The desktop's sound: our own AudioMixer on SDL's audio callback, not SDL_mixer. SDL_mixer has no pitch, and
// the game changes the pitch of playing sounds; resampling each clip once per pitch would keep a copy per
// pitch and still could not bend a voice that plays. SDL_mixer also hides the device it opens, so it could
// not pause it. Our clips are PCM in memory, so its decoders bring nothing; mixing a handful of mono voices
// with linear interpolation costs a few microseconds per callback (bench/AudioMixerBench).
//
// Calls may come before Open (the first frame plays its music before the device opens, which happens after
// the first picture is shown): the voices wait in the mixer and sound once it opens. A voice started at
// volume 0 gets its samples only when it becomes audible, so the music of a run with music off is never
// synthesised. While nothing is audible the device is paused (checked once a frame, in Update).
//
// No device, or the dummy driver: one log line, and every call keeps its effect on the mixer's bookkeeping
// only; nothing else changes.
class SdlAudioDevice final : public IAudioDevice {
public:
    static constexpr int OUTPUT_RATE = 44100;
    static constexpr int BUFFER_FRAMES = 1024;
    static constexpr uint64_t CLOSE_AFTER_MS = 3000;

    explicit SdlAudioDevice(ClipRegistry& clips);
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    // Starts SDL's audio and opens the default output; false (said once in the log) when there is none. Later
    // calls return what the first found.
    bool Open();
    // Open succeeded (the output may be closed for silence now).
    bool IsAvailable() const { return _available; }
    // The output is open now.
    bool IsOpen() const { return _device != 0; }
    // The device is open and not paused: something is audible, or fell silent this frame.
    bool IsRunning() const { return IsOpen() && !_paused; }

    void Start(VoiceId voice, const std::string& clipId, const VoiceSettings& settings) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Update() override;

private:
    static void Callback(void* self, uint8_t* stream, int bytes);
    bool OpenOutput();
    void Lock();
    void Unlock();
    // Unpauses the device when the mixer has something to play.
    void Wake();

    ClipRegistry& _clips;
    AudioMixer _mixer;
    // Voices started at volume 0 and the clip they are to get once they are heard.
    std::map<VoiceId, std::string> _unmade;
    uint32_t _device = 0;
    bool _tried = false;
    bool _available = false;
    // When the device was paused for silence (SDL ticks, ms).
    uint64_t _silentSince = 0;
    bool _subsystemStarted = false;
    bool _paused = true;
    // Set by the callback when it found nothing to play.
    std::atomic<bool> _drained = false;
};

} // namespace engine
