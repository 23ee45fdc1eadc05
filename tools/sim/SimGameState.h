#pragma once

#include "game/gameplay/IGameLoop.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace tenfold::sim {

// Stands in for the game state: notes what the loop reports, for the simulator to act on between
// frames. Nothing is done from inside the callbacks, because the loop goes on after them within the
// same routine (a fail is followed by the move's end, for example).
class SimGameState : public IGameLoop {
public:
    bool FailPending = false;
    bool Completed = false;
    // Every Merge report: one when a chain is taken, one when its move ends.
    int64_t MergeReports = 0;
    int32_t TutorialSteps = 0;
    // The action of the last new number until it is taken.
    std::function<void()> NumberAction;

    void Fail() override { FailPending = true; }
    void Complete() override { Completed = true; }
    // Called by the revive screen; the simulator revives directly.
    void Revive() override {}
    void TutorialStep() override { ++TutorialSteps; }
    void ReviveExpired() override {}
    void NumberUpgraded(std::function<void()> action) override { NumberAction = std::move(action); }
    void Merge(int possibleMatchesOnBoard) override {
        (void)possibleMatchesOnBoard;
        ++MergeReports;
    }

    void Clear() {
        FailPending = false;
        Completed = false;
        MergeReports = 0;
        TutorialSteps = 0;
        NumberAction = {};
    }
};

} // namespace tenfold::sim
