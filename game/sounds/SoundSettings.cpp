/*
 * Keeps the music and sound switches in a state object held by the current game context and
 * mirrors them to storage. Initialize loads them and records the music player; after that the
 * getters answer from memory, and a toggle flips the value before writing it back.
 */
#include "game/sounds/SoundSettings.h"

#include "game/core/GameContext.h"
#include "game/sounds/BackgroundSounds.h"
#include "game/variables/DBManager.h"
#include "game/variables/IntRange.h"

#include <optional>

namespace tenfold {

namespace {

struct SoundSettingsState {
    BackgroundSounds* BgSounds = nullptr;
    bool Initialized = false;
    // Until Initialize runs, the getters answer these defaults, which match the fallbacks it loads
    // with.
    bool MusicEnabled = false;
    bool SoundEnabled = true;
};

SoundSettingsState& GetState() {
    return GameContext::Current().Get<SoundSettingsState>();
}

bool ReadSwitch(const char* key, bool fallback) {
    const std::optional<int32_t> stored = DBManager::LoadInt(nullptr, key, IntRange{});
    // Only a stored 1 means on: a stored 0 or 2 gives false even when the fallback is true.
    return stored ? *stored == 1 : fallback;
}

void StoreSwitch(const char* key, bool on) {
    DBManager::SetInt(nullptr, key, on ? 1 : 0);
}

} // namespace

void SoundSettings::Initialize(BackgroundSounds* bgSounds) {
    SoundSettingsState& state = GetState();
    state.MusicEnabled = ReadSwitch(MUSIC_KEY, false);
    state.SoundEnabled = ReadSwitch(SOUND_KEY, true);
    state.BgSounds = bgSounds;
    state.Initialized = true;
    // The state is complete by now, so a switch read during this call gets the loaded value.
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

void SoundSettings::ToggleMusic() {
    SoundSettingsState& state = GetState();
    state.MusicEnabled = !state.MusicEnabled;
    StoreSwitch(MUSIC_KEY, state.MusicEnabled);
    if (state.BgSounds != nullptr) {
        state.BgSounds->MusicToggled();
    }
}

void SoundSettings::ToggleSound() {
    SoundSettingsState& state = GetState();
    state.SoundEnabled = !state.SoundEnabled;
    StoreSwitch(SOUND_KEY, state.SoundEnabled);
}

bool SoundSettings::IsMusicEnabled() {
    return GetState().MusicEnabled;
}

bool SoundSettings::IsSoundEnabled() {
    return GetState().SoundEnabled;
}

} // namespace tenfold
