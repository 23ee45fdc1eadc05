#pragma once

#include "game/sounds/SfxPlayer.h"
#include "game/sounds/SoundReference.h"

namespace tenfold {

// The level-complete screen's sounds. The volume is the share of full volume the clip plays at. Virtual
// so a recorder can stand in.
class LevelCompleteSounds : public SfxPlayer {
public:
    static constexpr float LEVEL_COMPLETE_VOLUME = 0.6f;
    static constexpr float LEADERBOARD_RANK_UP_VOLUME = 0.6f;

    virtual void PlayButtonClickSound() { PlaySound(ButtonClickSound.Clip()); }
    virtual void PlayCloseButtonPressSound() { PlaySound(CloseButtonPressSound.Clip()); }
    virtual void PlayLevelCompleteSound(float volume) { PlaySound(LevelCompleteSound.Clip(), volume); }
    virtual void PlayWellDoneSound(float volume) { PlaySound(WellDoneSounds.Clip(), volume); }
    // The player climbed the weekly leaderboard.
    virtual void PlayLeaderboardRankUpSound() {
        PlaySound(LeaderboardRankUpSound.Clip(), LEADERBOARD_RANK_UP_VOLUME);
    }

    SoundReference ButtonClickSound;
    SoundReference CloseButtonPressSound;
    SoundReference LeaderboardRankUpSound;
    SoundReference WellDoneSounds;
    SoundReference LevelCompleteSound;
};

} // namespace tenfold
