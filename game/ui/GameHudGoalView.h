#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "game/gameplay/goals/IGoalTracker.h"

#include <vector>

namespace engine {
class Node;
}

namespace tenfold {

class BlockColorConfig;
class GameHudGoalBlock;
class GoalsTracker;

// The goal counters of the HUD. Numbered goals take the slots in order (extra ones reuse the last slot),
// a goal of any number takes its own block. It sets up shortly after it is enabled, once the level's
// goals exist, and refreshes when a merge's points land.
class GameHudGoalView : public engine::Component, public IGoalTracker {
public:
    // Real seconds between enabling and the set-up.
    static constexpr double SETUP_DELAY = 0.1;

    tenfold::GoalsTracker* GoalsTracker = nullptr;
    const tenfold::BlockColorConfig* BlockColorConfig = nullptr;
    std::vector<GameHudGoalBlock*> GoalBlocks;
    GameHudGoalBlock* AnyBlockObject = nullptr;
    // Where collected blocks fly to.
    engine::Node* ScoreRectTransform = nullptr;

    // The event's count is not used: every counter is read from the tracker. Nothing before the set-up.
    void UpdateUI(int blocksCount);
    void SetUpGoals();
    bool IsSetUp() const { return _isSetUp; }

    std::vector<engine::Vec3> GetTargetPositionsForBlockIndex(int32_t blockColorIndex) override;
    engine::Vec3 GetScorePosition() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine SetUpAfterDelay();
    // The block of each goal in list order, null where no block is wired.
    std::vector<GameHudGoalBlock*> BlocksForGoals() const;

    bool _isSetUp = false;
    engine::EventToken _mergedToken = 0;
};

} // namespace tenfold
