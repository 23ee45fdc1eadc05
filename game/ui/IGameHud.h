#pragma once

namespace tenfold {

// The HUD's listener (the game state): the player asked to play the level again or to leave it.
class IGameHud {
public:
    virtual void Restart() = 0;
    virtual void Abandon() = 0;

    virtual ~IGameHud() = default;
};

} // namespace tenfold
