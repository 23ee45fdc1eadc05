#pragma once

#include <vector>

namespace tenfold {

class ITouchable;

// What an armed power-up button hears from the input handler: the blocks picked so far in this touch,
// after each pick. It decides whether the power-up fires (and may disarm, which replaces the state that
// called it).
class IBoosterPick {
public:
    virtual ~IBoosterPick() = default;
    virtual void PowerUpStep(std::vector<ITouchable*>& selectedBlocks) = 0;
};

} // namespace tenfold
