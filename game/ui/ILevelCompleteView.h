#pragma once

namespace tenfold {

// The level-complete screen's listener (its state): the player goes on to the next level.
class ILevelCompleteView {
public:
    virtual void Next() = 0;

    virtual ~ILevelCompleteView() = default;
};

} // namespace tenfold
