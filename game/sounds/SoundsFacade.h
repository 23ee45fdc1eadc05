#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/sounds/IAudioDriver.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class AudioSource;
}

namespace tenfold {

// The audio driver: one audio source and what it takes to share it. A play fades the source in to its
// target volume, registers the driver as the one playing that clip and starts a completion watcher that
// gives the driver back to the effect pool once the clip's length has passed in game time (a looping
// driver plays on and is never given back). A stop fades out, then stops the source and gives it back.
class SoundsFacade : public engine::Component, public IAudioDriver {
public:
    static constexpr float DEFAULT_FADE_SECONDS = 0.2f;

    explicit SoundsFacade(engine::AudioSource* audioSource = nullptr) : AudioSource(audioSource) {}

    void PlaySound(const std::string& id) override;
    void PlaySound(const std::string& id, float volume) override;
    void PlaySound(const std::string& id, float volume, float pitch) override;
    void PlaySoundWithPitch(const std::string& id, float pitch) override;
    void ChangeSound(const std::string& id, const std::string& previousSoundId) override;
    void ChangePitch(const std::string& id, float pitch) override;
    void ChangeVolume(const std::string& id, float volume) override;
    void StopSound(const std::string& id) override;
    void Pause(const std::string& id) override;
    void Resume(const std::string& id) override;

    // The identifier of the clip on the source ("" before the first play).
    std::string CurrentClip() const;
    bool IsLooping() const;
    // The volume a play fades to; none until a play or a change set it (then 1 is taken).
    std::optional<float> TargetVolume() const { return _volume; }
    // Back to a fresh driver's target volume and pitch, so the next borrower inherits neither.
    void ResetForPool();
    bool IsWatchingCompletion() const;

    engine::AudioSource* AudioSource = nullptr;
    float AudioFadeInDuration = DEFAULT_FADE_SECONDS;
    float AudioFadeOutDuration = DEFAULT_FADE_SECONDS;

private:
    bool IsCurrent(const std::string& id) const;
    engine::Tween FadeTo(float volume, float seconds);
    void StopFade();
    // Fades to silence, then stops the source and runs `then`.
    void FadeOut(std::function<void()> then);
    void StartWatcher(const std::string& id, double seconds);
    void StopWatcher();
    engine::Routine WatchCompletion(std::string id, double seconds);
    void ReturnToPool(const std::string& id);

    std::optional<float> _volume;
    engine::Tween _audioFadeTween;
    engine::RoutineId _soundStopRoutine = 0;
};

} // namespace tenfold
