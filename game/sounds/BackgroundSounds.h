#pragma once

#include "game/sounds/AudioPlayer.h"
#include "game/sounds/SoundReference.h"

#include <optional>
#include <string>

namespace tenfold {

// The music: the main-menu and level tracks on the one looping music driver. Music always plays; the
// music switch only sets its volume (0.6 on, 0 off). The operations are virtual so a recorder can stand
// in.
class BackgroundSounds : public AudioPlayer {
public:
    static constexpr float MUSIC_VOLUME = 0.6f;

    // The volume the switch asks for now.
    static float MusicVolume();

    IAudioDriver* AudioDriver() override;

    virtual void PlayMainMenuSound();
    virtual void PlayLevelSound();
    // The switch changed: the track playing takes the new volume at once.
    virtual void MusicToggled();

    // The clip identifier of the track playing, if any.
    const std::optional<std::string>& CurrentlyPlayingMusic() const { return _currentlyPlayingMusic; }

    SoundReference LevelSound;
    SoundReference MainMenuSound;

protected:
    IAudioDriver* DriverPlaying(const std::string& id) override;

private:
    void PlayTrack(const std::string& id);

    std::optional<std::string> _currentlyPlayingMusic;
};

} // namespace tenfold
