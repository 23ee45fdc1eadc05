#pragma once

namespace tenfold {

// The level-complete screen's sounds. Silent until the audio work lands; virtual so a recorder can stand
// in. The volume is the share of full volume the clip plays at.
class LevelCompleteSounds {
public:
    static constexpr float LEVEL_COMPLETE_VOLUME = 0.6f;

    virtual ~LevelCompleteSounds() = default;

    virtual void PlayButtonClickSound() {}
    virtual void PlayCloseButtonPressSound() {}
    virtual void PlayLevelCompleteSound(float volume) { (void)volume; }
    virtual void PlayWellDoneSound(float volume) { (void)volume; }
};

} // namespace tenfold
