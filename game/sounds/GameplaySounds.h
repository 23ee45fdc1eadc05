#pragma once

#include "game/sounds/SfxPlayer.h"
#include "game/sounds/SoundReference.h"

#include <cstdint>
#include <vector>

namespace tenfold {

class DBBool;

// The gameplay sound set: merges, praise, board sweeps, boosters, the milestone screen and the button
// click of the one-call feedbacks. Volumes are shares of full volume. The operations are virtual so a
// recorder can stand in.
class GameplaySounds : public SfxPlayer {
public:
    static constexpr float BUTTON_CLICK_VOLUME = 0.7f;
    static constexpr float MERGE_VOLUME = 0.2f;
    static constexpr float BIG_MERGE_VOLUME = 0.5f;
    // Merges past this many blocks above the minimum play loud.
    static constexpr int32_t BIG_MERGE_ABOVE = 5;
    static constexpr int32_t MERGE_COUNT_OFFSET = 3;
    static constexpr float LINES_CLEARED_VOLUME = 0.7f;
    static constexpr float TILE_FALL_VOLUME = 0.7f;
    static constexpr float TRAY_ITEM_TAP_VOLUME = 0.5f;
    static constexpr float TRAY_ITEM_PLACE_VOLUME = 0.2f;

    // A merge of `comboCount`; also plays the matching haptic: a selection for the smallest merges, a
    // soft one above.
    virtual void PlayMergeSound(int comboCount);
    // The level-start fill of the board, and the reversed fill of a failed level.
    virtual void PlayLevelStartSound();
    virtual void PlayTileFallReversedSound();
    // A praise text of the given row (-1 when none); only while affirmation sounds are on.
    virtual void PlayLinesClearedSound(int linesCount);
    virtual void PlayPropellerMoveSound();
    virtual void PlayPropellerReachedSound();
    // The hammer's and the piggy bank's merges, and the congratulations card.
    virtual void PlayPopUpSound();
    virtual void PlayAffirmationSound();
    virtual void PlayNewHighScoreSound();
    // The banner that says no merge is left.
    virtual void PlayLevelFailBannerSound();
    virtual void PlayMileStoneViewShowSound();
    virtual void PlayButtonClickSound();
    virtual void PlayTrayItemTapSound();
    virtual void PlayTrayItemPlaceSound();
    // Kept for their callers; they have no sound.
    virtual void PlayTrayItemMoveBackSound() {}
    virtual void PlayComboStreakSound() {}
    virtual void PlayReviveTimerSound() {}
    virtual void PauseReviveTimerSound() {}
    virtual void ResumeReviveTimerSound() {}
    virtual void StopReviveTimerSound() {}

    // The index into MergeSounds of the last merge.
    int32_t MergeIndex() const { return _mergeIndex; }

    // Null counts as on.
    DBBool* AffirmationSoundsEnabled = nullptr;
    SoundReference ButtonClickSound;
    std::vector<SoundReference> MergeSounds;
    std::vector<SoundReference> LinesClearedSounds;
    SoundReference UnbelievableSound;
    SoundReference TrayItemTapSound;
    SoundReference TrayItemPlaceSound;
    SoundReference TrayItemMoveBackSound;
    SoundReference AffirmationSound;
    SoundReference ComboStreakSound;
    SoundReference NewHighScoreSound;
    SoundReference TileFallSounds;
    SoundReference TileFallReverseSounds;
    SoundReference ReviveTimerSound;
    SoundReference PropellerMoveSound;
    SoundReference PropellerReachedSound;
    SoundReference MileStoneViewShowSound;
    SoundReference LevelFailBannerSound;
    SoundReference LevelCompleteInfoPopUpSound;

private:
    int32_t _mergeIndex = 0;
};

} // namespace tenfold
