#pragma once

namespace tenfold {

// The main menu's listener (the main menu state): the player pressed play.
class IMainMenuView {
public:
    virtual void Play() = 0;

    virtual ~IMainMenuView() = default;
};

} // namespace tenfold
