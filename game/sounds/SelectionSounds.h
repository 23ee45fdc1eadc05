#pragma once

#include "game/sounds/SfxPlayer.h"
#include "game/sounds/SoundReference.h"

#include <string>
#include <vector>

namespace tenfold {

// The selection chain's sounds: one step of a rising path per block added, and a merge clip when the
// chain holds a full stack's worth of blocks.
class SelectionSounds : public SfxPlayer {
public:
    static constexpr float STEP_VOLUME = 0.6f;
    static constexpr float FULL_STEP_VOLUME = 0.4f;
    static constexpr float MERGE_VOLUME = 0.4f;

    // The path's clip for `count`, wrapping round the list; "" for an empty list.
    std::string GetSound(int count) const;
    // Merge1 for 3 and 6 blocks, else Merge3.
    std::string GetMergeSound(int count) const;
    // A block joined the chain, which is now `count` long.
    virtual void NumberSelected(int count);

    SoundReference Merge1;
    SoundReference Merge2;
    SoundReference Merge3;
    std::vector<SoundReference> SelectionPath;
};

} // namespace tenfold
