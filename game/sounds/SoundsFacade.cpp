#include "game/sounds/SoundsFacade.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/sounds/AudioFactory.h"

#include <algorithm>
#include <utility>

namespace tenfold {

namespace {

// The watcher's wait for a clip of `length` seconds at `pitch`; a sound at half speed lasts twice as long.
double PlayingSeconds(double length, float pitch) {
    return pitch > 0.f ? length / static_cast<double>(pitch) : length;
}

} // namespace

std::string SoundsFacade::CurrentClip() const {
    return AudioSource != nullptr ? AudioSource->ClipId() : std::string();
}

bool SoundsFacade::IsLooping() const {
    return AudioSource != nullptr && AudioSource->Loop();
}

bool SoundsFacade::IsCurrent(const std::string& id) const {
    return AudioSource != nullptr && AudioSource->HasClip() && AudioSource->ClipId() == id;
}

bool SoundsFacade::IsWatchingCompletion() const {
    return _soundStopRoutine != 0 && IsRoutineRunning(_soundStopRoutine);
}

void SoundsFacade::PlaySound(const std::string& id) {
    if (AudioSource == nullptr) {
        return;
    }
    if (!_volume) {
        _volume = 1.f;
    }
    // A driver changing clips no longer plays the old one: stops and changes of it must not reach here.
    if (const std::string previous = CurrentClip(); !previous.empty() && previous != id) {
        AudioFactory::RemoveFromActivePool(previous, this);
    }
    AudioFactory::AddToActivePool(id, this);
    AudioSource->SetClip(id);
    StopFade();
    AudioSource->Play();
    const float target = *_volume;
    if (AudioSource->Volume() != target) {
        const engine::WeakRef<SoundsFacade> self(this);
        _audioFadeTween = FadeTo(target, AudioFadeInDuration).OnKill([self] {
            if (SoundsFacade* live = self.Get(); live != nullptr && live->_volume) {
                live->AudioSource->SetVolume(*live->_volume);
            }
        });
    }
    StartWatcher(id, PlayingSeconds(AudioSource->ClipLength(), AudioSource->Pitch()));
}

void SoundsFacade::PlaySound(const std::string& id, float volume) {
    _volume = volume;
    if (AudioSource != nullptr) {
        AudioSource->SetVolume(volume);
    }
    PlaySound(id);
}

void SoundsFacade::PlaySound(const std::string& id, float volume, float pitch) {
    if (AudioSource != nullptr) {
        AudioSource->SetPitch(pitch);
    }
    PlaySound(id, volume);
}

void SoundsFacade::PlaySoundWithPitch(const std::string& id, float pitch) {
    if (AudioSource != nullptr) {
        AudioSource->SetPitch(pitch);
    }
    PlaySound(id);
}

void SoundsFacade::ChangeSound(const std::string& id, const std::string& previousSoundId) {
    (void)previousSoundId;
    if (AudioSource == nullptr) {
        return;
    }
    if (!AudioSource->HasClip()) {
        PlaySound(id);
        return;
    }
    // Whatever plays fades out first, the new clip follows on this same driver: a looping driver (the
    // music) keeps its loop and never passes through the effect pool on the way.
    const engine::WeakRef<SoundsFacade> self(this);
    FadeOut([self, id] {
        if (SoundsFacade* live = self.Get()) {
            live->PlaySound(id);
        }
    });
}

void SoundsFacade::ChangePitch(const std::string& id, float pitch) {
    (void)id;
    if (AudioSource != nullptr) {
        AudioSource->SetPitch(pitch);
    }
}

void SoundsFacade::ChangeVolume(const std::string& id, float volume) {
    (void)id;
    _volume = volume;
    // A running fade owns the volume until it ends; its end sets the new target.
    if (AudioSource != nullptr && !_audioFadeTween.IsActive()) {
        AudioSource->SetVolume(volume);
    }
}

void SoundsFacade::StopSound(const std::string& id) {
    if (!IsCurrent(id)) {
        return;
    }
    // The watcher must not hand the driver back during the fade as well: it would sit in the pool twice.
    StopWatcher();
    const engine::WeakRef<SoundsFacade> self(this);
    FadeOut([self, id] {
        if (SoundsFacade* live = self.Get()) {
            live->ReturnToPool(id);
        }
    });
}

void SoundsFacade::FadeOut(std::function<void()> then) {
    StopFade();
    StopWatcher();
    const engine::WeakRef<SoundsFacade> self(this);
    // Only a fade that runs to its end goes on to `then`; one cut short by a new play leaves that play be.
    const auto restore = [self] {
        if (SoundsFacade* live = self.Get()) {
            live->AudioSource->SetVolume(live->_volume.value_or(1.f));
        }
    };
    _audioFadeTween = FadeTo(0.f, AudioFadeOutDuration)
                          .OnComplete([self, then = std::move(then)] {
                              SoundsFacade* live = self.Get();
                              if (live == nullptr) {
                                  return;
                              }
                              live->_audioFadeTween = engine::Tween{};
                              live->AudioSource->Stop();
                              live->AudioSource->SetVolume(live->_volume.value_or(1.f));
                              then();
                          })
                          .OnKill(restore);
}

void SoundsFacade::Pause(const std::string& id) {
    if (!IsCurrent(id)) {
        return;
    }
    StopWatcher();
    AudioSource->Pause();
}

void SoundsFacade::Resume(const std::string& id) {
    if (!IsCurrent(id) || !AudioSource->IsPaused()) {
        return;
    }
    AudioSource->Resume();
    // What is left of the clip, not its whole length: the watcher ends with the sound.
    StartWatcher(id, AudioSource->RemainingSeconds());
}

void SoundsFacade::ResetForPool() {
    _volume.reset();
    if (AudioSource != nullptr) {
        AudioSource->SetPitch(1.f);
    }
}

engine::Tween SoundsFacade::FadeTo(float volume, float seconds) {
    // A tween of this driver's own, not the source's: stopping the source must not end the fade early.
    engine::AudioSource* source = AudioSource;
    engine::Tween fade = engine::Tweens::To<float>(
        GetWorld().Tweens(), [source] { return source->Volume(); },
        [source](float value) { source->SetVolume(value); }, volume, seconds);
    fade.SetEase(engine::Ease::Linear).SetLink(*this);
    return fade;
}

void SoundsFacade::StopFade() {
    // Killing runs the fade's end, which sets the volume it was heading for.
    std::exchange(_audioFadeTween, engine::Tween{}).Kill();
}

void SoundsFacade::StartWatcher(const std::string& id, double seconds) {
    StopWatcher();
    if (IsLooping()) {
        return;
    }
    _soundStopRoutine = StartRoutine(WatchCompletion(id, seconds));
}

void SoundsFacade::StopWatcher() {
    if (_soundStopRoutine != 0) {
        StopRoutine(std::exchange(_soundStopRoutine, 0));
    }
}

engine::Routine SoundsFacade::WatchCompletion(std::string id, double seconds) {
    co_await engine::Wait(seconds);
    _soundStopRoutine = 0;
    ReturnToPool(id);
}

void SoundsFacade::ReturnToPool(const std::string& id) {
    AudioFactory::AddToPool(id, this);
}

} // namespace tenfold
