#pragma once

#include "game/sounds/SfxPlayer.h"
#include "game/sounds/SoundReference.h"

namespace tenfold {

// The settings panel's toggle sound, played with a selection haptic (PlayToggleFeedback). Virtual so a
// recorder can stand in.
class InGameSettingsSounds : public SfxPlayer {
public:
    virtual void PlayButtonClickSound() { PlaySound(ButtonClickSound.Clip()); }
    // What a settings toggle gives: a selection haptic, then the click.
    void PlayToggleFeedback();

    SoundReference ButtonClickSound;
};

} // namespace tenfold
