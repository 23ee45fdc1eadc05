#pragma once

namespace tenfold {

// The level-end screen's button sounds. Silent until the audio work lands; virtual so a recorder can stand
// in.
class LevelEndSounds {
public:
    virtual ~LevelEndSounds() = default;

    virtual void PlayButtonClickSound() {}
    virtual void PlayCloseButtonPressSound() {}
};

} // namespace tenfold
