/*
 * Turns a drag over the board into a chain of equal numbers and hands it to the game loop on
 * release. StartedTouch must come first; each SelectedBlock then starts the chain, steps it back
 * or extends it, and redraws the trail, fill bar and number preview. EndedTouch lets Resolve
 * choose between merging and cancelling, then empties the chain. The tutorial's scripted chain
 * shares the append rules and drawing but ends without a merge.
 */
#include "game/gameplay/input/BlockInputHandlerStateNormal.h"

#include "engine/core/Log.h"
#include "game/board/GridCoordinates.h"
#include "game/board/ITouchable.h"
#include "game/core/Constants.h"
#include "game/core/GameplayFeedback.h"
#include "game/core/IGameplayFeedback.h"
#include "game/gameplay/input/BlocksInputHandler.h"
#include "game/gameplay/input/IInputGameLoop.h"
#include "game/gameplay/input/TouchTrailLine.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/haptics/UIFeedbacks.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tenfold {

namespace {

int ChainLength(const std::vector<ITouchable*>& chain) {
    return static_cast<int>(chain.size());
}

} // namespace

void BlockInputHandlerStateNormal::SelectedBlock(ITouchable* block) {
    // The touching flag also blocks the rest of a drag whose chain was cancelled, until a new
    // touch starts.
    if (_gameLoop == nullptr || !_gameLoop->AllowInput() || block == nullptr || !_isTouching ||
        !block->IsSelectable()) {
        return;
    }
    if (_selectedBlocks.empty()) {
        // The first block is only highlighted; Select waits until the chain reaches the merge
        // count.
        block->Highlight();
        _selectedBlocks.push_back(block);
        UIFeedbacks::TileSelected(1);
    } else if (IsBacktrack(*block)) {
        RemoveLast();
        UIFeedbacks::TileSelected(ChainLength(_selectedBlocks));
    } else if (CanAppend(*block)) {
        Append(*block);
        UIFeedbacks::TileSelected(ChainLength(_selectedBlocks));
    }
    // Also runs when the block was refused. The chain can't be empty here, which ShowChain relies
    // on for its first and last block.
    ShowChain(true);
}

void BlockInputHandlerStateNormal::EndedTouch() {
    BlockInputHandlerState::EndedTouch();
    GameplayFeedback::Get().HideNumberPreview();
    if (_selectedBlocks.empty()) {
        // A touch that drew nothing still stopped the tutorial's demonstration.
        GameplayTutorial::TouchEnded(_selectedBlocks);
    } else {
        // A failed hand-over must not take the game down; the chain stays for the next touch to drop.
        try {
            Resolve();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Block Ipput Handler : ") + error.what());
            TouchTrailLine::HideExisting();
            return;
        } catch (...) {
            engine::Log::Error("Block Ipput Handler : unknown error");
            TouchTrailLine::HideExisting();
            return;
        }
    }
    // Emptied only after Resolve, which reads the chain to merge or cancel it.
    _selectedBlocks.clear();
    TouchTrailLine::HideExisting();
}

// Skips the input, touch and selectable tests, because no finger is down in a scripted chain. It
// gives no haptic feedback and can't step back.
void BlockInputHandlerStateNormal::SelectBlockSimulation(ITouchable* block) {
    if (block == nullptr) {
        return;
    }
    if (_selectedBlocks.empty()) {
        block->Highlight();
        _selectedBlocks.push_back(block);
    } else if (CanAppend(*block)) {
        Append(*block);
    }
    ShowChain(false);
}

void BlockInputHandlerStateNormal::CancelChain() {
    // Read before the base call empties the chain. Without a chain, the preview and trail are left
    // alone.
    const bool hadChain = !_selectedBlocks.empty();
    BlockInputHandlerState::CancelChain();
    if (hadChain) {
        GameplayFeedback::Get().HideNumberPreview();
        TouchTrailLine::HideExisting();
    }
}

// Never goes through Resolve, so a scripted chain can't reach the game loop.
void BlockInputHandlerStateNormal::EndTouchSimulation() {
    GameplayFeedback::Get().HideNumberPreview();
    for (ITouchable* block : _selectedBlocks) {
        block->UnHighlight();
    }
    _selectedBlocks.clear();
    TouchTrailLine::HideExisting();
}

// Counts stacks, not blocks: three blocks with stacks of 1, 3 and 2 give 6.
int BlockInputHandlerStateNormal::Progress() const {
    int sum = 0;
    for (ITouchable* block : _selectedBlocks) {
        sum += BlocksInputHandler::StackCountOf(*block);
    }
    return sum;
}

// Keeps the first occurrence of each block by pointer, so A, B, A, C becomes A, B, C. The drawing
// order survives.
std::vector<ITouchable*>
BlockInputHandlerStateNormal::DistinctInOrder(const std::vector<ITouchable*>& blocks) {
    std::vector<ITouchable*> distinct;
    distinct.reserve(blocks.size());
    for (ITouchable* block : blocks) {
        if (std::find(distinct.begin(), distinct.end(), block) == distinct.end()) {
            distinct.push_back(block);
        }
    }
    return distinct;
}

// In the chain A, B, C, touching B again removes C. Touching A does nothing, since it is neither
// the last but one nor free to append.
bool BlockInputHandlerStateNormal::IsBacktrack(const ITouchable& block) const {
    const size_t count = _selectedBlocks.size();
    return count > 1 && SamePosition(block.GetPosition(), _selectedBlocks[count - 2]->GetPosition());
}

void BlockInputHandlerStateNormal::RemoveLast() {
    ITouchable* last = _selectedBlocks.back();
    // The block the chain started on keeps its highlight while the finger is down.
    if (last != _selectedBlocks.front()) {
        last->UnHighlight();
        last->DeSelect();
    }
    _selectedBlocks.pop_back();
}

// Needs a non-empty chain. The number is compared with the first block but the distance with the
// last, so the chain grows from its end; the position test stops it from crossing itself.
bool BlockInputHandlerStateNormal::CanAppend(const ITouchable& block) const {
    return block.GetBlockColorIndex() == _selectedBlocks.front()->GetBlockColorIndex() &&
           GridCoordinates::IsInRange(_selectedBlocks.back()->GetPosition(), block.GetPosition(),
                                      _allowDiagonalMerge) &&
           !HasBlockAt(block.GetPosition());
}

void BlockInputHandlerStateNormal::Append(ITouchable& block) {
    block.Highlight();
    _selectedBlocks.push_back(&block);
    const int length = ChainLength(_selectedBlocks);
    // With a merge count of 3, the third block selects all three, and a fourth then selects only
    // itself.
    if (length == _blockCountToMerge) {
        for (ITouchable* chained : _selectedBlocks) {
            chained->Select();
        }
    } else if (length > _blockCountToMerge) {
        block.Select();
    }
}

void BlockInputHandlerStateNormal::ShowChain(bool withFillBar) const {
    DrawTrail();
    const int progress = Progress();
    if (withFillBar) {
        GameplayFeedback::Get().ShowComboFill(static_cast<float>(progress),
                                              BlocksInputHandler::GlowColorOf(*_selectedBlocks.front()));
    }
    GameplayFeedback::Get().ShowNumberPreview(_selectedBlocks.back()->GetPosition(), progress);
}

void BlockInputHandlerStateNormal::DrawTrail() const {
    TouchTrailLine* trail = TouchTrailLine::Acquire();
    // Without a trail line the drawing is skipped, while ShowChain still updates the preview.
    if (trail == nullptr) {
        return;
    }
    std::vector<engine::Vec3> positions;
    positions.reserve(_selectedBlocks.size());
    for (const ITouchable* block : _selectedBlocks) {
        positions.push_back(block->GetPosition());
    }
    const int index = _selectedBlocks.front()->GetBlockColorIndex();
    trail->AddPoint(ChainLength(_selectedBlocks), BlocksInputHandler::FaceColorOf(index), positions);

    TouchTrailLine::ChainTotal total;
    total.Total = Progress();
    total.Target = Constants::StackToMerge();
    total.Face = BlocksInputHandler::FaceColorOf(index);
    // For index 4, shown as 5, the total announces 6 and takes the face colour of index 5.
    if (WillUpgrade()) {
        // Numbers show as index + 1; the upgrade adds one.
        total.Becomes = index + 2;
        total.BecomesFace = BlocksInputHandler::FaceColorOf(index + 1);
    }
    // Row 0 is the bottom row, so the flag follows the block the chain currently ends on.
    total.Above = _selectedBlocks.back()->GetGridIndex().Row == 0;
    trail->ShowTotal(total);
}

bool BlockInputHandlerStateNormal::WillUpgrade() const {
    // The same tests a release makes (Resolve), then the game loop's: enough stacks upgrade the block.
    const bool secondStep = GameplayTutorial::IsActive() && GameplayTutorial::IsSecondStep();
    const bool handedOver = secondStep || (ChainLength(_selectedBlocks) >= _blockCountToMerge &&
                                           !GameplayTutorial::IsSecondStep());
    // Outside the tutorial's second step, length and stacks must both suffice: with a merge count
    // of 3, two blocks don't upgrade however high their stacks. Change this together with Resolve,
    // or the trail will promise something the release doesn't do.
    return handedOver && Progress() >= Constants::StackToMerge();
}

void BlockInputHandlerStateNormal::Resolve() {
    // Empties the fill bar whatever the outcome. It reads the first block, so EndedTouch calls
    // this only with a non-empty chain.
    GameplayFeedback::Get().ShowComboFill(0.f, BlocksInputHandler::GlowColorOf(*_selectedBlocks.front()));
    const bool secondStep = GameplayTutorial::IsActive() && GameplayTutorial::IsSecondStep();
    // In the second step only the stack total decides, not the length. A chain short of it fails
    // the next test too and is cancelled.
    if (secondStep && Progress() >= Constants::StackToMerge()) {
        HandOver();
        return;
    }
    if (ChainLength(_selectedBlocks) >= _blockCountToMerge && !GameplayTutorial::IsSecondStep()) {
        HandOver();
        return;
    }
    Cancel();
}

void BlockInputHandlerStateNormal::HandOver() {
    if (_gameLoop == nullptr) {
        // Caught in EndedTouch, which logs it and hides the trail.
        throw std::logic_error("no game loop to hand the chain to");
    }
    // Input may have closed while the finger was down (a booster, the end of an earlier move).
    if (!_gameLoop->AllowInput()) {
        Cancel();
        return;
    }
    // Passes a separate list, so emptying the chain afterwards doesn't change it.
    _gameLoop->MergeBlocks(DistinctInOrder(_selectedBlocks));
}

// Turns every highlight off before the first DeSelect. The chain is still filled when the tutorial
// is told, and EndedTouch empties it afterwards.
void BlockInputHandlerStateNormal::Cancel() {
    for (ITouchable* block : _selectedBlocks) {
        block->UnHighlight();
    }
    for (ITouchable* block : _selectedBlocks) {
        block->DeSelect();
    }
    GameplayTutorial::TouchEnded(_selectedBlocks);
}

} // namespace tenfold
