/*
 * Lets effects play according to the sound switch, read afresh at each call.
 */
#include "game/sounds/SfxPlayer.h"

#include "game/sounds/SoundSettings.h"

namespace tenfold {

bool SfxPlayer::MayPlay() const {
    return SoundSettings::IsSoundEnabled();
}

} // namespace tenfold
