#pragma once

namespace tenfold {

// The music player: the main-menu and level tracks. Clips and playback land with the audio work; until
// then every call is silent. Virtual so a recorder can stand in for it.
class BackgroundSounds {
public:
    virtual ~BackgroundSounds() = default;

    virtual void PlayMainMenuSound() {}
    virtual void PlayLevelSound() {}
    virtual void MusicToggled() {}
};

} // namespace tenfold
