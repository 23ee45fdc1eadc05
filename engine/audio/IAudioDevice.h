#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One playing sound on a device. Each AudioSource owns one voice for its life; 0 is never a voice.
using VoiceId = uint32_t;

struct VoiceSettings {
    // 0 (silent) to 1 (full scale).
    float Volume = 1.f;
    // Playback speed and pitch together: 2 is an octave up and half as long.
    float Pitch = 1.f;
    bool Loop = false;
};

// What plays the sound: the desktop mixer, a silent stand-in, or the recorder of tests. AudioSystem calls it
// from the main thread only; a device that mixes on another thread does its own locking. A device never
// reports back: the sources keep the game-time model (playing, position, end) themselves, so the game
// behaves the same whether a device plays, is missing or records.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Starts the clip (see ClipRegistry) on the voice from its beginning, replacing what the voice played. An
    // unknown clip plays as silence.
    virtual void Start(VoiceId voice, const std::string& clipId, const VoiceSettings& settings) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    // Holds the voice where it is; Resume goes on from there.
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // Ends the voice; it may be started again. Calls on a voice that is not playing do nothing.
    virtual void Stop(VoiceId voice) = 0;
    // Once a frame, at its end: the place for a device's own upkeep (pausing its stream when it fell silent).
    virtual void Update() {}
};

} // namespace engine
