#pragma once

#include <vector>

namespace tenfold {

class ITouchable;

// What the input handler needs of the running game loop.
class IInputGameLoop {
public:
    virtual ~IInputGameLoop() = default;
    // False while a move is being resolved or the level is won.
    virtual bool AllowInput() const = 0;
    // A released chain: each block once, in selection order, the last one where the player ended.
    virtual void MergeBlocks(std::vector<ITouchable*> blocksToDestroy) = 0;
};

} // namespace tenfold
