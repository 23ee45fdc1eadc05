#pragma once

#include "game/gameplay/input/BlockInputHandlerState.h"

#include <vector>

namespace tenfold {

// Builds the chain: a touch starts it on one block, dragging onto a neighbour of the same number extends
// it, dragging back onto the previous block shortens it; release hands a long-enough chain to the game
// loop and cancels any other.
class BlockInputHandlerStateNormal : public BlockInputHandlerState {
public:
    using BlockInputHandlerState::BlockInputHandlerState;

    void SelectedBlock(ITouchable* block) override;
    void EndedTouch() override;
    void SelectBlockSimulation(ITouchable* block) override;
    void EndTouchSimulation() override;
    void CancelChain() override;

    // Sum of the chain blocks' stacks.
    int Progress() const;

    // Each block once, at its first place: what the game loop is handed.
    static std::vector<ITouchable*> DistinctInOrder(const std::vector<ITouchable*>& blocks);

private:
    bool IsBacktrack(const ITouchable& block) const;
    void RemoveLast();
    bool CanAppend(const ITouchable& block) const;
    // Appends without the selection sound; the caller decides about that.
    void Append(ITouchable& block);
    void ShowChain(bool withFillBar) const;
    void DrawTrail() const;
    // Whether releasing the chain now would upgrade its last block.
    bool WillUpgrade() const;
    void Resolve();
    void HandOver();
    void Cancel();
};

} // namespace tenfold
