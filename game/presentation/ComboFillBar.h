#pragma once

#include "engine/core/Vector.h"

namespace tenfold {

// The chain's fill bar above the board.
class ComboFillBar {
public:
    // Shows the chain's stack sum in the chain's glow colour; 0 empties the bar.
    static void Show(float value, engine::Color color);
};

} // namespace tenfold
