#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace tenfold {

class ITouchable;

// The armed booster's button as the input handler sees it. The base decides nothing; the real buttons
// override PowerUpStep.
class PowerUpButton : public engine::Component {
public:
    // Called after each block picked while this button is armed, with every block picked in this touch.
    // May fire the power-up and disarm the button (through BlocksInputHandler::PowerUpToggled).
    virtual void PowerUpStep(std::vector<ITouchable*>& selectedBlocks);
};

} // namespace tenfold
