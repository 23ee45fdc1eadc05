#pragma once

namespace tenfold {

// The main menu's button sounds. Silent until the audio work lands; virtual so a recorder can stand in.
class MainMenuSounds {
public:
    virtual ~MainMenuSounds() = default;

    virtual void PlayButtonClickSound() {}
    virtual void PlayCloseButtonPressSound() {}
};

} // namespace tenfold
