#pragma once

namespace tenfold {

class ITouchable;

// Where a block's pointer events go: pointer down is StartedTouch then SelectBlock, entering another
// block while pressed is SelectBlock, pointer up is EndedTouch. The input handler implements it.
class IBlockInput {
public:
    virtual ~IBlockInput() = default;
    virtual void StartedTouch() = 0;
    virtual void SelectBlock(ITouchable* block) = 0;
    virtual void EndedTouch() = 0;
};

} // namespace tenfold
