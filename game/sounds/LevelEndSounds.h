#pragma once

#include "game/sounds/SfxPlayer.h"
#include "game/sounds/SoundReference.h"

namespace tenfold {

// The level-end screen's button sounds. Virtual so a recorder can stand in.
class LevelEndSounds : public SfxPlayer {
public:
    virtual void PlayButtonClickSound() { PlaySound(ButtonClickSound.Clip()); }
    virtual void PlayCloseButtonPressSound() { PlaySound(CloseButtonPressSound.Clip()); }

    SoundReference ButtonClickSound;
    SoundReference CloseButtonPressSound;
};

} // namespace tenfold
