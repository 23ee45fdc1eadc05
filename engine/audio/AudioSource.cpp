/*
 * Keeps a game-time model of one sound and forwards its changes to the device, never asking the
 * device anything back. The model is a state plus a position and the clock time it was taken at,
 * from which PlayedNow derives the present position. Anything that changes the rate or leaves
 * Playing must first bank the time played so far. Immediate plays and expired delays both end in
 * StartNow, while fades drive SetVolume through a tween.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Game time adds up frame steps in floating point, so a clip that ends on a frame boundary would otherwise
// last one frame more at some pitches.
constexpr double END_TOLERANCE = 1e-6;
} // namespace

AudioSystem& AudioSource::Audio() const {
    return GetWorld().Audio();
}

void AudioSource::Awake() {
    _voice = Audio().NewVoice();
}

void AudioSource::OnDestroy() {
    Stop();
}

double AudioSource::ClipLength() const {
    // Without a clip the registry is not asked, since looking up an unknown name there logs a
    // warning.
    return HasClip() ? Audio().Clips().Length(_clipId) : 0.0;
}

void AudioSource::SetClip(std::string_view clip) {
    std::string id = ClipRegistry::ClipId(clip);
    // Identifiers are compared, not the given text, so going from "Pop.wav" to "Pop" counts as no
    // change and leaves the sound running.
    if (id == _clipId) {
        return;
    }
    Stop();
    _clipId = std::move(id);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.f, 1.f);
    if (_state == State::Playing || _state == State::Paused) {
        Audio().Device().SetVolume(_voice, _volume);
    }
}

void AudioSource::SetPitch(float pitch) {
    const float clamped = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
    // Banks the time played at the old pitch before the new one applies. After 2 s at pitch 1 and
    // 1 s at pitch 2 the position is 4; without this step all 3 s would count double and give 6.
    Rebase();
    _pitch = clamped;
    if (_state == State::Playing || _state == State::Paused) {
        Audio().Device().SetPitch(_voice, _pitch);
    }
}

double AudioSource::PlayedNow() const {
    if (_state != State::Playing) {
        return _position;
    }
    return _position + (Audio().GetClock().Time() - _positionAt) * static_cast<double>(_pitch);
}

void AudioSource::Rebase() {
    _position = PlayedNow();
    _positionAt = Audio().GetClock().Time();
}

void AudioSource::CancelDelay() {
    if (_delay.IsActive()) {
        _delay.Kill();
    }
    _delay = Tween();
}

void AudioSource::StartNow() {
    CancelDelay();
    _state = State::Playing;
    _position = 0.0;
    _positionAt = Audio().GetClock().Time();
    // The state is Playing even with no clip, but the length of 0 makes IsPlaying false, and the
    // device hears nothing.
    if (!HasClip()) {
        return;
    }
    VoiceSettings settings;
    settings.Volume = _volume;
    settings.Pitch = _pitch;
    settings.Loop = _loop;
    Audio().Device().Start(_voice, _clipId, settings);
}

void AudioSource::Play() {
    StartNow();
}

void AudioSource::Play(std::string_view clip, const PlayOptions& options) {
    SetClip(clip);
    SetLoop(options.Loop);
    SetPitch(options.Pitch);
    // SetClip returns early for an unchanged clip, so a fade from the previous play may still run
    // and would overwrite the volume set next.
    StopFade();
    const bool fades = options.FadeIn > 0.f;
    SetVolume(fades ? 0.f : options.Volume);
    if (options.Delay > 0.0) {
        PlayDelayed(options.Delay);
    } else {
        Play();
    }
    if (fades) {
        // The fade runs from the start, delay included, so the sound enters at its faded level.
        FadeVolume(options.Volume, options.FadeIn).SetDelay(static_cast<float>(std::max(options.Delay, 0.0)));
    }
}

void AudioSource::PlayDelayed(double seconds) {
    if (seconds <= 0.0) {
        Play();
        return;
    }
    // A sound still running is cut now rather than when the delay ends.
    if (_state == State::Playing || _state == State::Paused) {
        Audio().Device().Stop(_voice);
    }
    CancelDelay();
    _state = State::Delayed;
    _position = 0.0;
    _delay = Tweens::DelayedCall(GetWorld().Tweens(), static_cast<float>(seconds), [this] { StartNow(); });
    _delay.SetLink(*this);
}

void AudioSource::Stop() {
    CancelDelay();
    StopFade();
    if (_state == State::Playing || _state == State::Paused) {
        Audio().Device().Stop(_voice);
    }
    _state = State::Stopped;
    _position = 0.0;
}

void AudioSource::Pause() {
    // The first test rejects a clip that has run out, which stays in State::Playing; the second
    // rejects a pending delay, for which IsPlaying is true.
    if (!IsPlaying() || _state != State::Playing) {
        return;
    }
    // Must come before the state changes, because PlayedNow stops adding elapsed time once the
    // state is not Playing.
    Rebase();
    _state = State::Paused;
    Audio().Device().Pause(_voice);
}

void AudioSource::Resume() {
    if (_state != State::Paused) {
        return;
    }
    // Counting restarts from now, so the time spent paused is not added to the position.
    _positionAt = Audio().GetClock().Time();
    _state = State::Playing;
    Audio().Device().Resume(_voice);
}

bool AudioSource::IsPlaying() const {
    if (_state == State::Delayed) {
        return true;
    }
    if (_state != State::Playing) {
        return false;
    }
    return _loop ? ClipLength() > 0.0 : PlayedNow() < ClipLength() - END_TOLERANCE;
}

double AudioSource::PlaybackPosition() const {
    const double length = ClipLength();
    const double played = PlayedNow();
    if (length <= 0.0) {
        return 0.0;
    }
    // A 1.5 s loop after 4 s played is at 1.0; the length check above keeps fmod from dividing by
    // zero.
    return _loop ? std::fmod(played, length) : std::min(played, length);
}

double AudioSource::RemainingSeconds() const {
    if (_loop || !IsPlaying() || _state == State::Delayed) {
        return 0.0;
    }
    // With 2 s of clip left at pitch 2 this gives 1 s. The clamp in SetPitch keeps the divisor
    // above zero.
    return std::max(0.0, ClipLength() - PlayedNow()) / static_cast<double>(_pitch);
}

Tween AudioSource::FadeVolume(float volume, float seconds) {
    StopFade();
    const float target = std::clamp(volume, 0.f, 1.f);
    _fade = Tweens::To<float>(
        GetWorld().Tweens(), [this] { return _volume; }, [this](float value) { SetVolume(value); }, target,
        seconds);
    _fade.SetEase(Ease::Linear).SetLink(*this);
    return _fade;
}

void AudioSource::StopFade() {
    if (_fade.IsActive()) {
        _fade.Kill();
    }
    _fade = Tween();
}

} // namespace engine
