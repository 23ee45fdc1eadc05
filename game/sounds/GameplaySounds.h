#pragma once

namespace tenfold {

// The gameplay sound set. Clips and playback land with the audio work; until then every call is silent.
// The calls are virtual so a recorder can stand in for it.
class GameplaySounds {
public:
    virtual ~GameplaySounds() = default;

    // A merge of a chain holding `stackCount` stacks; also plays the matching haptic.
    virtual void PlayMergeSound(int stackCount) { (void)stackCount; }
    virtual void PlayLevelStartSound() {}
    virtual void PlayTileFallReversedSound() {}
    // A praise text of the given row (-1 when none).
    virtual void PlayLinesClearedSound(int index) { (void)index; }
    virtual void PlayPropellerMoveSound() {}
    virtual void PlayPropellerReachedSound() {}
    virtual void PlayPopUpSound() {}
    // The points of a move appear.
    virtual void PlayAffirmationSound() {}
    virtual void PlayNewHighScoreSound() {}
    // The banner that says no merge is left.
    virtual void PlayLevelFailBannerSound() {}
};

} // namespace tenfold
