#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioDevice.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Mixes voices of mono clips into mono float output at any pitch: each voice steps through its clip at
// pitch × clip rate / output rate, reading between samples linearly, so pitch changes while a voice plays.
// Volume changes, pauses and stops ramp over RAMP_SECONDS so none of them clicks.
//
// Not locked: a device that mixes on another thread holds its own lock around every call.
class AudioMixer {
public:
    static constexpr float RAMP_SECONDS = 0.005f;

    explicit AudioMixer(int outputRate);

    // A null clip keeps the voice's settings without sound until Attach gives it one.
    void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    // Gives a started voice its clip, from the beginning.
    void Attach(VoiceId voice, std::shared_ptr<const AudioClip> clip);
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    void Stop(VoiceId voice);

    // Writes `frames` samples; voices that end are dropped.
    void Mix(float* out, size_t frames);
    // Some voice would put sound into the next Mix.
    bool IsAudible() const;
    // Whether the voice is still kept (started, not stopped or run out).
    bool Has(VoiceId voice) const;
    bool HasClip(VoiceId voice) const;
    size_t VoiceCount() const { return _voices.size(); }
    int OutputRate() const { return _outputRate; }

private:
    struct Voice {
        VoiceId Id = 0;
        std::shared_ptr<const AudioClip> Clip;
        // Position in clip samples.
        double Position = 0.0;
        float Volume = 1.f;
        // The gain applied now; it follows the target (Volume, or 0 while pausing or stopping) by ramps.
        float Gain = 1.f;
        float Pitch = 1.f;
        bool Loop = false;
        bool Paused = false;
        bool Stopping = false;
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    // Adds the voice into out; false when it has ended.
    bool MixVoice(Voice& voice, float* out, size_t frames) const;

    int _outputRate;
    float _rampStep;
    std::vector<Voice> _voices;
};

} // namespace engine
