#include "game/config/SoundClips.h"

#include "game/sounds/BackgroundSounds.h"
#include "game/sounds/GameplaySounds.h"
#include "game/sounds/InGameSettingsSounds.h"
#include "game/sounds/LevelCompleteSounds.h"
#include "game/sounds/LevelEndSounds.h"
#include "game/sounds/MainMenuSounds.h"
#include "game/sounds/SelectionSounds.h"

#include <string>

namespace tenfold {

namespace {

constexpr const char* BUTTON_CLICK = "ButtonClick.wav";
constexpr const char* CLOSE_CLICK = "CloseClick.wav";
// One soft tick per block of a chain, each a step higher.
constexpr int SELECTION_STEPS = 10;
// Pops for merges of 3, 4, ... blocks, each bigger than the last.
constexpr int MERGE_POPS = 7;
constexpr int PRAISE_STINGS = 4;

std::vector<SoundReference> Numbered(const std::string& stem, int count) {
    std::vector<SoundReference> clips;
    for (int i = 1; i <= count; ++i) {
        clips.emplace_back(stem + std::to_string(i) + ".wav");
    }
    return clips;
}

} // namespace

void SoundClips::ApplyTo(GameplaySounds& sounds) {
    sounds.ButtonClickSound = BUTTON_CLICK;
    sounds.MergeSounds = Numbered("MergePop", MERGE_POPS);
    sounds.LinesClearedSounds = Numbered("Praise", PRAISE_STINGS);
    sounds.UnbelievableSound = "Unbelievable.wav";
    sounds.TrayItemTapSound = "Tick.wav";
    sounds.TrayItemPlaceSound = "Tick.wav";
    sounds.AffirmationSound = "Chime.wav";
    sounds.NewHighScoreSound = "NewNumberFanfare.wav";
    sounds.TileFallSounds = "TileFall.wav";
    sounds.TileFallReverseSounds = "TileFallReverse.wav";
    sounds.ReviveTimerSound = "CountdownTick.wav";
    sounds.PropellerMoveSound = "PropellerWhirr.wav";
    sounds.PropellerReachedSound = "SwapSwish.wav";
    sounds.MileStoneViewShowSound = "NewNumberFanfare.wav";
    sounds.LevelFailBannerSound = "FailSting.wav";
    sounds.LevelCompleteInfoPopUpSound = "HammerKnock.wav";
}

void SoundClips::ApplyTo(SelectionSounds& sounds) {
    sounds.Merge1 = "MergePop1.wav";
    sounds.Merge2 = "MergePop2.wav";
    sounds.Merge3 = "MergePop3.wav";
    sounds.SelectionPath = Numbered("SelectStep", SELECTION_STEPS);
}

void SoundClips::ApplyTo(BackgroundSounds& sounds) {
    sounds.MainMenuSound = "MenuMusic.wav";
    sounds.LevelSound = "LevelMusic.wav";
}

void SoundClips::ApplyTo(MainMenuSounds& sounds) {
    sounds.ButtonClickSound = BUTTON_CLICK;
    sounds.CloseButtonPressSound = CLOSE_CLICK;
}

void SoundClips::ApplyTo(LevelEndSounds& sounds) {
    sounds.ButtonClickSound = BUTTON_CLICK;
    sounds.CloseButtonPressSound = CLOSE_CLICK;
}

void SoundClips::ApplyTo(LevelCompleteSounds& sounds) {
    sounds.ButtonClickSound = BUTTON_CLICK;
    sounds.CloseButtonPressSound = CLOSE_CLICK;
    sounds.LeaderboardRankUpSound = "RankUp.wav";
    sounds.WellDoneSounds = "UpgradeChime.wav";
    sounds.LevelCompleteSound = "LevelCompleteJingle.wav";
}

void SoundClips::ApplyTo(InGameSettingsSounds& sounds) {
    sounds.ButtonClickSound = BUTTON_CLICK;
}

} // namespace tenfold
