#pragma once

#include <functional>

namespace tenfold {

// The game loop's listener: the game state, which turns what happens on the board into screens and
// application states. The revive screen calls Revive and ReviveExpired on it as well.
class IGameLoop {
public:
    virtual ~IGameLoop() = default;

    // No merge is left on the board.
    virtual void Fail() = 0;
    // The level is won and its number advanced.
    virtual void Complete() = 0;
    // The player accepted a revive.
    virtual void Revive() = 0;
    // A tutorial merge was resolved; the level is to be set up again for the next step.
    virtual void TutorialStep() = 0;
    // The revive offer ran out or was declined.
    virtual void ReviveExpired() = 0;
    // A new highest number appeared; `action` resumes play once the player leaves the milestone screen.
    virtual void NumberUpgraded(std::function<void()> action) = 0;
    // How many merges the board still offers (4 while a move starts), for the last-merge warning.
    virtual void Merge(int possibleMatchesOnBoard) = 0;
};

} // namespace tenfold
