#pragma once

#include "game/gameplay/input/BlockInputHandlerState.h"

namespace tenfold {

class IBoosterPick;

// While a power-up is armed: every block touched in one touch is picked (no adjacency or number rule)
// and the armed button decides after each pick whether the power-up fires.
class BlockInputHandlerStateBooster : public BlockInputHandlerState {
public:
    using BlockInputHandlerState::BlockInputHandlerState;

    // The armed button; null picks blocks without anyone to tell.
    IBoosterPick* PowerUpButton = nullptr;

    // Clears the previous touch's pick, highlight included, so no block stays lit without being picked.
    void StartedTouch() override;
    void SelectedBlock(ITouchable* block) override;
    // Nothing: the pick stays lit until the next touch or the end of this mode.
    void EndedTouch() override;
    void EndState() override;

private:
    void UnHighlightPicked();
};

} // namespace tenfold
