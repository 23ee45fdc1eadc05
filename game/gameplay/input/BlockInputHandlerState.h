#pragma once

#include "engine/core/Vector.h"

#include <vector>

namespace tenfold {

class IInputGameLoop;
class ITouchable;

// One mode of the input handler: what touches on blocks do. The handler owns exactly one at a time and
// forwards every touch event to it.
class BlockInputHandlerState {
public:
    BlockInputHandlerState(IInputGameLoop* gameLoop, int blockCountToMerge, bool allowDiagonalMerge);
    virtual ~BlockInputHandlerState() = default;
    BlockInputHandlerState(const BlockInputHandlerState&) = delete;
    BlockInputHandlerState& operator=(const BlockInputHandlerState&) = delete;

    // A new touch: the previous chain is forgotten.
    virtual void StartedTouch();
    virtual void SelectedBlock(ITouchable* block);
    virtual void EndedTouch();
    // The tutorial's scripted chain.
    virtual void SelectBlockSimulation(ITouchable* block);
    virtual void EndTouchSimulation();
    // The handler is about to replace this state.
    virtual void EndState();
    // The board is taken away from under the finger (a fail, a level end, a new number's screen): the
    // chain or pick is dropped without a hand-over, and the touch does nothing more until it ends.
    virtual void CancelChain();

    const std::vector<ITouchable*>& SelectedBlocks() const { return _selectedBlocks; }
    bool IsTouching() const { return _isTouching; }

    // Whether diagonals join a chain: the level's switch, handed to every state the handler makes.
    bool AllowDiagonalMerge() const { return _allowDiagonalMerge; }

    // Closer than this (squared) counts as the same cell.
    static constexpr float SAME_POSITION_SQUARED = 9.9999994e-11f;
    static bool SamePosition(engine::Vec3 a, engine::Vec3 b);

protected:
    bool HasBlockAt(engine::Vec3 position) const;

    IInputGameLoop* _gameLoop;
    // Never set to a block; cleared with each new touch.
    ITouchable* _previousBlock = nullptr;
    std::vector<ITouchable*> _selectedBlocks;
    bool _isTouching = false;
    int _blockCountToMerge;
    bool _allowDiagonalMerge;
};

} // namespace tenfold
