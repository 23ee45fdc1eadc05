#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/IAudioDevice.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class ClipRegistry;

// The desktop's sound: our own AudioMixer on SDL's audio callback, not SDL_mixer. SDL_mixer has no pitch, and
// the game changes the pitch of playing sounds; resampling each clip once per pitch would keep a copy per
// pitch and still could not bend a voice that plays. SDL_mixer also hides the device it opens, so it could
// not pause or close it. Our clips are PCM in memory, so its decoders bring nothing; mixing costs about 6 us
// per voice per 1024-frame callback (bench/AudioMixerBench.cpp), 0.03 % of a core for the music alone.
//
// Calls may come before Open (the first frame plays its music before the device opens, which happens after
// the first picture is shown): the voices wait in the mixer and sound once it opens. A voice started at
// volume 0 gets its samples only when it becomes audible, so the music of a run with music off is never
// synthesised. Clips longer than MAKE_APART_SECONDS (music: 50-100 ms of synthesis; jingles: up to 11 ms) are
// made on a thread of the device's own and join their voice when ready, so no frame waits for them.
//
// While nothing is audible the device is paused (checked once a frame, in Update), and after CLOSE_AFTER_MS
// of silence it is closed: SDL 2 keeps a paused device's thread feeding silence to the output (0.36 % of a
// core with the disk driver here), which alone would break the idle budget. The next audible sound opens it
// again; a timer wakes an idle loop so the close happens whatever the loop sleeps on.
//
// No device, or the dummy driver: one log line; the calls keep only the mixer's bookkeeping, no clip is
// synthesised, nothing else changes.
class SdlAudioDevice final : public IAudioDevice {
public:
    static constexpr int OUTPUT_RATE = 44100;
    static constexpr int BUFFER_FRAMES = 1024;
    static constexpr uint64_t CLOSE_AFTER_MS = 3000;
    static constexpr double MAKE_APART_SECONDS = 0.9;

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
    // Opens the output again after a close for silence, bringing SDL's audio layer back first.
    bool Reopen();
    // The device is paused: close it once it has stayed so for CLOSE_AFTER_MS.
    void MarkSilent();
    // Unpauses (or opens again) the device when the mixer has something to play.
    void Wake();
    // The voice's samples now, or null while they are being made apart (they join the voice when done).
    std::shared_ptr<const AudioClip> Samples(VoiceId voice, const std::string& clipId);
    void MakeApart(const std::string& clipId);
    // A voice leaves the list of those waiting for samples made apart.
    void StopWaiting(VoiceId voice);

    ClipRegistry& _clips;
    // Guards the mixer and what the makers hand over, between the main thread, SDL's callback and the makers.
    std::mutex _lock;
    AudioMixer _mixer;
    std::map<std::string, std::shared_ptr<const AudioClip>> _madeApart;
    std::multimap<std::string, VoiceId> _waiting;
    // Main thread only.
    std::vector<std::string> _making;
    std::vector<std::thread> _makers;
    // Voices started at volume 0 and the clip they are to get once they are heard.
    std::map<VoiceId, std::string> _unmade;
    uint32_t _device = 0;
    bool _tried = false;
    bool _available = false;
    // When the device was paused for silence (SDL ticks, ms).
    uint64_t _silentSince = 0;
    bool _subsystemStarted = false;
    // SDL's audio layer, up while the output is open: it keeps a hot-plug thread of its own that wakes
    // every second or so, so a closed output takes the layer down with it.
    bool _audioUp = false;
    bool _paused = true;
    // Set by the callback when it found nothing to play.
    std::atomic<bool> _drained = false;
};

} // namespace engine
