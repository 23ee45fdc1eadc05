/*
 * Collects the blocks touched while a booster is armed and reports each new pick to the armed
 * button. The pick outlives the end of the touch, so its highlights are removed at the next touch
 * or when the mode ends.
 */
#include "game/gameplay/input/BlockInputHandlerStateBooster.h"

#include "game/board/ITouchable.h"
#include "game/gameplay/input/IBoosterPick.h"

#include <algorithm>

namespace tenfold {

void BlockInputHandlerStateBooster::StartedTouch() {
    // Must come before the base call, which empties the list this walks.
    UnHighlightPicked();
    BlockInputHandlerState::StartedTouch();
}

void BlockInputHandlerStateBooster::SelectedBlock(ITouchable* block) {
    // A block dragged over twice is picked once, compared by pointer, so the button isn't told
    // again.
    if (block == nullptr || !block->IsSelectable() ||
        std::find(_selectedBlocks.begin(), _selectedBlocks.end(), block) != _selectedBlocks.end()) {
        return;
    }
    _selectedBlocks.push_back(block);
    block->Highlight();
    // Last: the button may fire and disarm, which replaces this state.
    if (PowerUpButton != nullptr) {
        PowerUpButton->PowerUpStep(_selectedBlocks);
    }
}

void BlockInputHandlerStateBooster::EndedTouch() {}

void BlockInputHandlerStateBooster::EndState() {
    BlockInputHandlerState::EndState();
    UnHighlightPicked();
}

void BlockInputHandlerStateBooster::UnHighlightPicked() {
    for (ITouchable* block : _selectedBlocks) {
        block->UnHighlight();
    }
}

} // namespace tenfold
