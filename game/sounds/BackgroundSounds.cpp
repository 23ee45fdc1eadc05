/*
 * Plays music tracks through one shared driver and remembers the current track, so that a request
 * for the same track does not restart it.
 */
#include "game/sounds/BackgroundSounds.h"

#include "game/sounds/AudioFactory.h"
#include "game/sounds/SoundSettings.h"
#include "game/sounds/SoundsFacade.h"

namespace tenfold {

float BackgroundSounds::MusicVolume() {
    return SoundSettings::IsMusicEnabled() ? MUSIC_VOLUME : 0.f;
}

IAudioDriver* BackgroundSounds::AudioDriver() {
    // A null result is not kept as final: the next call asks the factory again.
    if (_audioDriver == nullptr) {
        _audioDriver = AudioFactory::GetBgAudioDriver();
    }
    return _audioDriver;
}

IAudioDriver* BackgroundSounds::DriverPlaying(const std::string& id) {
    (void)id;
    return AudioDriver();
}

void BackgroundSounds::PlayMainMenuSound() {
    PlayTrack(MainMenuSound.Clip());
}

void BackgroundSounds::PlayLevelSound() {
    PlayTrack(LevelSound.Clip());
}

void BackgroundSounds::MusicToggled() {
    // Before the first track there is nothing to adjust; PlayTrack reads the switch itself when
    // one starts.
    if (_currentlyPlayingMusic) {
        ChangeVolume(*_currentlyPlayingMusic, MusicVolume());
    }
}

void BackgroundSounds::PlayTrack(const std::string& id) {
    if (id.empty()) {
        return;
    }
    const float volume = MusicVolume();
    // The track already playing goes on where it is: only its volume follows the switch.
    if (_currentlyPlayingMusic != id) {
        // An empty optional differs from any identifier, so the first track also gets here and
        // takes the else branch.
        if (_currentlyPlayingMusic) {
            ChangeSound(id, *_currentlyPlayingMusic);
        } else if (IAudioDriver* driver = AudioDriver()) {
            driver->PlaySound(id, volume);
        }
        // Set after ChangeSound, which still needs the previous identifier.
        _currentlyPlayingMusic = id;
    }
    // ChangeSound carries no volume, so a swapped track gets its level here, as does one that was
    // already playing.
    ChangeVolume(id, volume);
}

} // namespace tenfold
