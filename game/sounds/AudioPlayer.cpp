/*
 * Turns sound requests into calls on a driver. The shorter play calls fill in defaults of 1 and
 * end in the three-argument PlaySound, which checks the request and then borrows a driver; the
 * other operations look up a driver through DriverPlaying. Both lookups are virtual, so a subclass
 * can change where drivers come from without touching the request logic.
 */
#include "game/sounds/AudioPlayer.h"

#include "game/sounds/AudioFactory.h"
#include "game/sounds/SoundsFacade.h"

namespace tenfold {

IAudioDriver* AudioPlayer::AudioDriver() {
    // Overwritten on each call, so the field remembers just the latest driver borrowed.
    _audioDriver = AudioFactory::GetAudioDriver();
    return _audioDriver;
}

IAudioDriver* AudioPlayer::DriverPlaying(const std::string& id) {
    return AudioFactory::GetAudioDriverFromID(id);
}

void AudioPlayer::PlaySound(const std::string& id) {
    PlaySound(id, 1.f, 1.f);
}

void AudioPlayer::PlaySound(const std::string& id, float volume) {
    PlaySound(id, volume, 1.f);
}

void AudioPlayer::PlaySound(const std::string& id, float volume, float pitch) {
    // Checked before a driver is borrowed: a dropped request must not keep one out of the pool.
    if (id.empty() || !MayPlay()) {
        return;
    }
    if (IAudioDriver* driver = AudioDriver()) {
        driver->PlaySound(id, volume, pitch);
    }
}

void AudioPlayer::PlaySoundWithPitch(const std::string& id, float pitch) {
    PlaySound(id, 1.f, pitch);
}

void AudioPlayer::PauseSound(const std::string& id) {
    if (IAudioDriver* driver = DriverPlaying(id)) {
        driver->Pause(id);
    }
}

void AudioPlayer::ResumeSound(const std::string& id) {
    // Resuming makes sound again and so obeys MayPlay; pausing and stopping do not ask it.
    if (!MayPlay()) {
        return;
    }
    if (IAudioDriver* driver = DriverPlaying(id)) {
        driver->Resume(id);
    }
}

void AudioPlayer::ChangeSound(const std::string& id, const std::string& previousSoundId) {
    if (id.empty() || !MayPlay()) {
        return;
    }
    // An existing driver swaps clips itself; otherwise the new clip starts as an ordinary play at
    // volume and pitch 1.
    if (IAudioDriver* driver = DriverPlaying(previousSoundId)) {
        driver->ChangeSound(id, previousSoundId);
        return;
    }
    PlaySound(id);
}

void AudioPlayer::ChangePitch(const std::string& id, float pitch) {
    if (IAudioDriver* driver = DriverPlaying(id)) {
        driver->ChangePitch(id, pitch);
    }
}

void AudioPlayer::ChangeVolume(const std::string& id, float volume) {
    if (IAudioDriver* driver = DriverPlaying(id)) {
        driver->ChangeVolume(id, volume);
    }
}

void AudioPlayer::StopSound(const std::string& id) {
    if (IAudioDriver* driver = DriverPlaying(id)) {
        driver->StopSound(id);
    }
}

} // namespace tenfold
