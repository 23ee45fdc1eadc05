#include "game/sounds/SoundSettings.h"

#include "game/sounds/BackgroundSounds.h"

namespace tenfold {

BackgroundSounds* SoundSettings::_bgSounds = nullptr;
bool SoundSettings::_initialized = false;

void SoundSettings::Initialize(BackgroundSounds* bgSounds) {
    _bgSounds = bgSounds;
    _initialized = true;
    if (_bgSounds != nullptr) {
        _bgSounds->PlayMainMenuSound();
    }
}

void SoundSettings::ResetForTests() {
    _bgSounds = nullptr;
    _initialized = false;
}

} // namespace tenfold
