#include "game/sounds/SoundSettings.h"

#include "game/core/GameContext.h"
#include "game/sounds/BackgroundSounds.h"

namespace tenfold {

namespace {

struct SoundSettingsState {
    BackgroundSounds* BgSounds = nullptr;
    bool Initialized = false;
};

SoundSettingsState& GetState() {
    return GameContext::Current().Get<SoundSettingsState>();
}

} // namespace

void SoundSettings::Initialize(BackgroundSounds* bgSounds) {
    SoundSettingsState& state = GetState();
    state.BgSounds = bgSounds;
    state.Initialized = true;
    if (bgSounds != nullptr) {
        bgSounds->PlayMainMenuSound();
    }
}

BackgroundSounds* SoundSettings::GetBackgroundSounds() {
    return GetState().BgSounds;
}

bool SoundSettings::IsInitialized() {
    return GetState().Initialized;
}

} // namespace tenfold
