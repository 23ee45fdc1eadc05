#pragma once

#include "game/sounds/AudioPlayer.h"

namespace tenfold {

// A sound set of effects: while the sound switch is off its plays, changes and resumes are dropped
// (sounds already playing go on).
class SfxPlayer : public AudioPlayer {
protected:
    bool MayPlay() const override;
};

} // namespace tenfold
