/*
 * Holds what the input modes share: the blocks picked in the current touch and whether a touch is
 * running. The selection and simulation calls do nothing here, so each mode overrides those it
 * needs.
 */
#include "game/gameplay/input/BlockInputHandlerState.h"

#include "game/board/ITouchable.h"

#include <algorithm>

namespace tenfold {

BlockInputHandlerState::BlockInputHandlerState(IInputGameLoop* gameLoop, int blockCountToMerge,
                                               bool allowDiagonalMerge)
    : _gameLoop(gameLoop), _blockCountToMerge(blockCountToMerge), _allowDiagonalMerge(allowDiagonalMerge) {}

void BlockInputHandlerState::StartedTouch() {
    _isTouching = true;
    _previousBlock = nullptr;
    // Only the list is emptied; a mode that leaves blocks lit must unlight them before calling
    // this.
    _selectedBlocks.clear();
}

void BlockInputHandlerState::SelectedBlock(ITouchable* block) {
    (void)block;
}

// The chain is kept, so an override can call this first and still resolve the blocks.
void BlockInputHandlerState::EndedTouch() {
    _isTouching = false;
}

void BlockInputHandlerState::SelectBlockSimulation(ITouchable* block) {
    (void)block;
}

void BlockInputHandlerState::EndTouchSimulation() {}

void BlockInputHandlerState::CancelChain() {
    for (ITouchable* block : _selectedBlocks) {
        block->UnHighlight();
        block->DeSelect();
    }
    _selectedBlocks.clear();
    _previousBlock = nullptr;
    // Later drags of the same touch are then ignored by modes that check this flag.
    _isTouching = false;
}

void BlockInputHandlerState::EndState() {
    _isTouching = false;
}

bool BlockInputHandlerState::SamePosition(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    // Compares squared lengths to spare a square root; the limit amounts to a distance of about
    // 0.00001.
    return d.x * d.x + d.y * d.y + d.z * d.z < SAME_POSITION_SQUARED;
}

bool BlockInputHandlerState::HasBlockAt(engine::Vec3 position) const {
    return std::any_of(_selectedBlocks.begin(), _selectedBlocks.end(), [position](const ITouchable* block) {
        return SamePosition(block->GetPosition(), position);
    });
}

} // namespace tenfold
