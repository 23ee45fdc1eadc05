#pragma once

#include "engine/audio/IAudioDevice.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <string>
#include <string_view>

namespace engine {

class AudioSystem;

// Plays one clip at a time on its own voice of the world's audio device. Everything here is in game time:
// a source is playing from Play until its clip has run out (length / pitch, pauses left out), for ever when
// it loops, or until Stop; fades and delays are tweens, so they wake the frame loop only while they run and
// follow the time scale. The model does not depend on the device, so a run without sound behaves the same.
//
// Clips are named by path or identifier ("Pop.wav" plays the clip "Pop"); an unknown clip plays as silence
// and is not playing (its length is 0).
class AudioSource final : public Component {
public:
    static constexpr float DEFAULT_FADE_SECONDS = 0.2f;
    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 4.f;

    // One call's way to play: clip, volume and pitch, looped or once, after a delay, faded in.
    struct PlayOptions {
        float Volume = 1.f;
        float Pitch = 1.f;
        bool Loop = false;
        // Game seconds before it starts (IsPlaying holds meanwhile; Stop cancels it).
        double Delay = 0.0;
        // Game seconds to fade from silence up to Volume; 0 starts at Volume.
        float FadeIn = 0.f;
    };

    // The clip the next Play plays; setting it while playing stops the source (as swapping a record does).
    void SetClip(std::string_view clip);
    // "" when no clip was set.
    const std::string& ClipId() const { return _clipId; }
    bool HasClip() const { return !_clipId.empty(); }
    // Seconds at pitch 1; 0 without a clip or for an unknown one.
    double ClipLength() const;

    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }
    // 0 to 1 (clamped); reaches a playing voice at once.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    // MIN_PITCH to MAX_PITCH (clamped); reaches a playing voice at once and changes how long it has left.
    void SetPitch(float pitch);
    float Pitch() const { return _pitch; }

    // Plays the current clip from its beginning at the current volume, pitch and loop (restarting it when it
    // plays already) and cancels a pending delayed start.
    void Play();
    // Sets clip, loop, volume and pitch from the options, then plays (after the delay, with the fade-in).
    void Play(std::string_view clip, const PlayOptions& options);
    // Plays the current clip after this many game seconds.
    void PlayDelayed(double seconds);
    // Ends the sound at once (and a pending delayed start, and a running fade).
    void Stop();
    // Holds the sound where it is; no-op when not playing.
    void Pause();
    // Goes on from where Pause held it; no-op when not paused.
    void Resume();

    // Started (or waiting out its delay), not stopped, not paused and not run out.
    bool IsPlaying() const;
    bool IsPaused() const { return _state == State::Paused; }
    // Game seconds into the clip at pitch 1 (for a looping clip, within the current loop).
    double PlaybackPosition() const;
    // Game seconds until a one-shot clip runs out at its current pitch; 0 when not playing, and for a loop.
    double RemainingSeconds() const;

    // Fades the volume from where it is to `volume` over `seconds` of game time, linearly, ending a fade that
    // runs. The tween dies with the source; kill it to stop the fade where it is.
    Tween FadeVolume(float volume, float seconds = DEFAULT_FADE_SECONDS);
    // The running fade, if any (invalid handle otherwise).
    const Tween& CurrentFade() const { return _fade; }
    void StopFade();

    // Its voice on the device (for tests reading a recorder).
    VoiceId Voice() const { return _voice; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class State { Stopped, Delayed, Playing, Paused };

    AudioSystem& Audio() const;
    // Game seconds played at pitch 1 as of now, from the position kept at the last change.
    double PlayedNow() const;
    void Rebase();
    void StartNow();
    void CancelDelay();

    std::string _clipId;
    bool _loop = false;
    float _volume = 1.f;
    float _pitch = 1.f;
    State _state = State::Stopped;
    // Position (seconds at pitch 1) at game time _positionAt; it advances at _pitch while playing.
    double _position = 0.0;
    double _positionAt = 0.0;
    Tween _fade;
    Tween _delay;
    VoiceId _voice = 0;
};

} // namespace engine
