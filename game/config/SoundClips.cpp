/*
 * Points each sound set at the clips it plays, with one overload per set type. Clip and Numbered
 * turn the identifiers of SoundRecipes.h into file-like references ending in ".wav", and the
 * overloads assign these to the set's fields. Several sets share a clip, such as BUTTON_CLICK, so
 * changing that clip's recipe changes the sound in all of them.
 */
#include "game/config/SoundClips.h"

#include "game/config/SoundRecipes.h"
#include "game/sounds/BackgroundSounds.h"
#include "game/sounds/GameplaySounds.h"
#include "game/sounds/InGameSettingsSounds.h"
#include "game/sounds/LevelCompleteSounds.h"
#include "game/sounds/LevelEndSounds.h"
#include "game/sounds/MainMenuSounds.h"
#include "game/sounds/SelectionSounds.h"

#include <string>
#include <string_view>
#include <vector>

namespace tenfold {

namespace {

SoundReference Clip(std::string_view id) {
    return SoundReference(std::string(id) + ".wav");
}

// Clip numbers start at 1 and keep their order, so index i holds clip i + 1: (MERGE_POP, 7) gives
// "MergePop1.wav" at index 0 and "MergePop7.wav" at index 6. A count of zero gives an empty list.
std::vector<SoundReference> Numbered(std::string_view family, int count) {
    std::vector<SoundReference> list;
    for (int i = 1; i <= count; ++i) {
        list.emplace_back(clips::Numbered(family, i) + ".wav");
    }
    return list;
}

} // namespace

void SoundClips::ApplyTo(GameplaySounds& sounds) {
    sounds.ButtonClickSound = Clip(clips::BUTTON_CLICK);
    sounds.MergeSounds = Numbered(clips::MERGE_POP, clips::MERGE_POP_COUNT);
    sounds.LinesClearedSounds = Numbered(clips::PRAISE, clips::PRAISE_COUNT);
    sounds.UnbelievableSound = Clip(clips::UNBELIEVABLE);
    sounds.TrayItemTapSound = Clip(clips::TRAY_TAP);
    sounds.TrayItemPlaceSound = Clip(clips::TRAY_PLACE);
    sounds.AffirmationSound = Clip(clips::AFFIRMATION);
    sounds.NewHighScoreSound = Clip(clips::UPGRADE_CHIME);
    sounds.TileFallSounds = Clip(clips::TILES_FALL);
    sounds.TileFallReverseSounds = Clip(clips::TILES_RISE);
    sounds.ReviveTimerSound = Clip(clips::COUNTDOWN_TICK);
    sounds.PropellerMoveSound = Clip(clips::PROPELLER_WHIRR);
    sounds.PropellerReachedSound = Clip(clips::PROPELLER_LAND);
    sounds.MileStoneViewShowSound = Clip(clips::NEW_NUMBER_FANFARE);
    sounds.LevelFailBannerSound = Clip(clips::FAIL_STING);
    sounds.LevelCompleteInfoPopUpSound = Clip(clips::INFO_POP_UP);
}

void SoundClips::ApplyTo(SelectionSounds& sounds) {
    // The three fixed fields read indexes 0 to 2 unchecked, so CHAIN_FULL_COUNT must stay at 3 or
    // more. A fourth clip would be built into this list but reach no field.
    const std::vector<SoundReference> full = Numbered(clips::CHAIN_FULL, clips::CHAIN_FULL_COUNT);
    sounds.Merge1 = full[0];
    sounds.Merge2 = full[1];
    sounds.Merge3 = full[2];
    sounds.SelectionPath = Numbered(clips::CHAIN_TICK, clips::CHAIN_TICK_COUNT);
}

void SoundClips::ApplyTo(BackgroundSounds& sounds) {
    sounds.MainMenuSound = Clip(clips::MENU_MUSIC);
    sounds.LevelSound = Clip(clips::LEVEL_MUSIC);
}

void SoundClips::ApplyTo(MainMenuSounds& sounds) {
    sounds.ButtonClickSound = Clip(clips::BUTTON_CLICK);
    sounds.CloseButtonPressSound = Clip(clips::BUTTON_CLOSE);
}

void SoundClips::ApplyTo(LevelEndSounds& sounds) {
    sounds.ButtonClickSound = Clip(clips::BUTTON_CLICK);
    sounds.CloseButtonPressSound = Clip(clips::BUTTON_CLOSE);
}

void SoundClips::ApplyTo(LevelCompleteSounds& sounds) {
    sounds.ButtonClickSound = Clip(clips::BUTTON_CLICK);
    sounds.CloseButtonPressSound = Clip(clips::BUTTON_CLOSE);
    sounds.LeaderboardRankUpSound = Clip(clips::RANK_UP);
    sounds.WellDoneSounds = Clip(clips::WELL_DONE);
    sounds.LevelCompleteSound = Clip(clips::LEVEL_COMPLETE_JINGLE);
}

void SoundClips::ApplyTo(InGameSettingsSounds& sounds) {
    // Settings use the higher toggle click (B6), where the other sets with a ButtonClickSound use
    // BUTTON_CLICK (E6).
    sounds.ButtonClickSound = Clip(clips::TOGGLE_CLICK);
}

} // namespace tenfold
