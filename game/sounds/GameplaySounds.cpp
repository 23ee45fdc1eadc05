/*
 * Chooses the clip and volume for each gameplay event and passes them to the inherited PlaySound.
 * Most events map straight to one clip; merges and cleared lines pick theirs from a list by count,
 * with out-of-range counts brought to a usable choice.
 */
#include "game/sounds/GameplaySounds.h"

#include "game/haptics/HapticsSystem.h"
#include "game/variables/DBBool.h"

#include <algorithm>

namespace tenfold {

void GameplaySounds::PlayMergeSound(int comboCount) {
    const int32_t c = comboCount - MERGE_COUNT_OFFSET;
    if (!MergeSounds.empty()) {
        const auto last = static_cast<int32_t>(MergeSounds.size()) - 1;
        // Long merges stay on the last clip, while the volume test uses the unclamped value. With
        // four clips, a combo of 8 gives c = 5, index 3 and volume 0.2; a combo of 9 gives c = 6,
        // the same index and volume 0.5.
        _mergeIndex = std::clamp(c, 0, last);
        PlaySound(MergeSounds[static_cast<size_t>(_mergeIndex)].Clip(),
                  c > BIG_MERGE_ABOVE ? BIG_MERGE_VOLUME : MERGE_VOLUME);
    }
    // Outside the list check, so the haptic is given even when there are no merge clips.
    if (c <= 0) {
        HapticsSystem::PlaySelectionHaptic();
    } else {
        HapticsSystem::PlaySoftHaptic();
    }
}

void GameplaySounds::PlayLevelStartSound() {
    PlaySound(TileFallSounds.Clip(), TILE_FALL_VOLUME);
}

void GameplaySounds::PlayTileFallReversedSound() {
    PlaySound(TileFallReverseSounds.Clip());
}

void GameplaySounds::PlayLinesClearedSound(int linesCount) {
    if (AffirmationSoundsEnabled != nullptr && !AffirmationSoundsEnabled->GetValue()) {
        return;
    }
    // An empty list silences UnbelievableSound too.
    if (LinesClearedSounds.empty()) {
        return;
    }
    // Negative rows use the first clip. With three clips, -1 and 0 pick index 0, 2 picks the last,
    // and 3 or more falls to UnbelievableSound.
    const auto index = static_cast<size_t>(std::max(linesCount, 0));
    const SoundReference& clip =
        index < LinesClearedSounds.size() ? LinesClearedSounds[index] : UnbelievableSound;
    PlaySound(clip.Clip(), LINES_CLEARED_VOLUME);
}

void GameplaySounds::PlayPropellerMoveSound() {
    PlaySound(PropellerMoveSound.Clip());
}

void GameplaySounds::PlayPropellerReachedSound() {
    PlaySound(PropellerReachedSound.Clip());
}

void GameplaySounds::PlayPopUpSound() {
    PlaySound(LevelCompleteInfoPopUpSound.Clip());
}

void GameplaySounds::PlayAffirmationSound() {
    PlaySound(AffirmationSound.Clip());
}

void GameplaySounds::PlayNewHighScoreSound() {
    PlaySound(NewHighScoreSound.Clip());
}

void GameplaySounds::PlayLevelFailBannerSound() {
    PlaySound(LevelFailBannerSound.Clip());
}

void GameplaySounds::PlayMileStoneViewShowSound() {
    PlaySound(MileStoneViewShowSound.Clip());
}

void GameplaySounds::PlayButtonClickSound() {
    PlaySound(ButtonClickSound.Clip(), BUTTON_CLICK_VOLUME);
}

void GameplaySounds::PlayTrayItemTapSound() {
    PlaySound(TrayItemTapSound.Clip(), TRAY_ITEM_TAP_VOLUME);
}

void GameplaySounds::PlayTrayItemPlaceSound() {
    PlaySound(TrayItemPlaceSound.Clip(), TRAY_ITEM_PLACE_VOLUME);
}

} // namespace tenfold
