#pragma once

#include "engine/audio/IAudioDevice.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class ClipRegistry;
class Clock;

// The device of tests: keeps every call with the game time and frame it came in, and the state each voice is
// in, so a test can say what played, when, at what volume and pitch, and whether it was paused or stopped.
// Headless: no SDL, no thread. Install it with AudioSystem::InstallRecorder.
class RecordingAudioDevice final : public IAudioDevice {
public:
    enum class Call { Start, SetVolume, SetPitch, Pause, Resume, Stop };

    struct Entry {
        Call What = Call::Start;
        VoiceId Voice = 0;
        // The clip the voice plays (the one started, for every call after Start).
        std::string ClipId;
        // Game time and frame count of the call.
        double Time = 0.0;
        int64_t Frame = 0;
        // The voice's volume, pitch and loop after the call.
        float Volume = 1.f;
        float Pitch = 1.f;
        bool Loop = false;
    };

    struct VoiceState {
        std::string ClipId;
        float Volume = 1.f;
        float Pitch = 1.f;
        bool Loop = false;
        bool Paused = false;
        bool Stopped = false;
        // Game time of the Start.
        double StartedAt = 0.0;
        // Game seconds played (pitch-scaled, pauses left out) as of the last call on the voice.
        double Played = 0.0;
        double PlayedAsOf = 0.0;
    };

    RecordingAudioDevice(const Clock& clock, const ClipRegistry& clips);

    void Start(VoiceId voice, const std::string& clipId, const VoiceSettings& settings) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;

    // Every call, oldest first.
    const std::vector<Entry>& Entries() const { return _entries; }
    // The Start calls only: what played.
    std::vector<Entry> Starts() const;
    // Clip ids of the Start calls, in order.
    std::vector<std::string> StartedClips() const;
    // The voice's state; null when it was never started.
    const VoiceState* Voice(VoiceId voice) const;
    // True when the voice was started, is not stopped or paused and has not run past its clip's end by now
    // (a looping voice never does).
    bool IsSounding(VoiceId voice) const;
    // Some voice is sounding at a volume above 0: what the desktop device would have to mix now.
    bool IsAudible() const;
    // Forgets the calls (the voices' states stay).
    void ClearEntries() { _entries.clear(); }

private:
    VoiceState* Find(VoiceId voice);
    void Record(Call what, VoiceId voice, const VoiceState& state);
    double PlayedNow(const VoiceState& state) const;

    const Clock& _clock;
    const ClipRegistry& _clips;
    std::vector<Entry> _entries;
    std::map<VoiceId, VoiceState> _voices;
};

} // namespace engine
