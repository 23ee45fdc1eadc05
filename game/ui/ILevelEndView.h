#pragma once

namespace tenfold {

// The level-end screen's listener (its state): the player plays the level again.
class ILevelEndView {
public:
    virtual void Restart() = 0;

    virtual ~ILevelEndView() = default;
};

} // namespace tenfold
