/*
 * Connects the level's goals to the counters on the HUD. Enabling registers the view with the
 * tracker, subscribes to merges and starts a delayed setup that fills the counters. From then on
 * each merge recomputes them from the tracker's totals. Setup and updates both pair goals with
 * counters through the same slot mapping, so a goal keeps its counter as long as the list keeps
 * its order.
 */
#include "game/ui/GameHudGoalView.h"

#include "engine/scene/Node.h"
#include "game/board/BlockColorConfig.h"
#include "game/gameplay/goals/GoalsTracker.h"
#include "game/presentation/GameplayProduction.h"
#include "game/ui/GameHudGoalBlock.h"
#include "game/ui/UIRect.h"

#include <algorithm>

namespace tenfold {

namespace {

int RemainingOf(const GoalsBlockProgress& goal) {
    // Target 5 with 2 collected leaves 3, and with 7 collected leaves 0. The inner max keeps the
    // upper bound from falling below 0, which std::clamp does not allow.
    return std::clamp(goal.Target - goal.Count, 0, std::max(goal.Target, 0));
}

} // namespace

void GameHudGoalView::OnEnable() {
    if (GoalsTracker != nullptr) {
        GoalsTracker->Listener = this;
    }
    GameHudGoalView* self = this;
    _mergedToken = GameplayProduction::BlocksMergedEvent().Add([self](int count) { self->UpdateUI(count); });
    StartRoutine(SetUpAfterDelay());
}

void GameHudGoalView::OnDisable() {
    GameplayProduction::BlocksMergedEvent().Remove(_mergedToken);
    _mergedToken = 0;
    // The tracker outlives the HUD: leave it no pointer to a view that may go.
    if (GoalsTracker != nullptr && GoalsTracker->Listener == this) {
        GoalsTracker->Listener = nullptr;
    }
}

engine::Routine GameHudGoalView::SetUpAfterDelay() {
    co_await engine::WaitRealtime(SETUP_DELAY);
    SetUpGoals();
}

// Returns one entry per goal in list order, null where no counter is assigned, so callers can use
// the same index for both lists. Without a tracker the result is empty.
std::vector<GameHudGoalBlock*> GameHudGoalView::BlocksForGoals() const {
    std::vector<GameHudGoalBlock*> blocks;
    if (GoalsTracker == nullptr) {
        return blocks;
    }
    size_t slot = 0;
    for (const GoalsBlockProgress& goal : GoalsTracker->GetGoalsList()) {
        if (goal.Index < 0) {
            blocks.push_back(AnyBlockObject);
            continue;
        }
        blocks.push_back(GoalBlocks.empty() ? nullptr : GoalBlocks[slot]);
        // Stops at the last counter: with three of them, four colour goals get slots 0, 1, 2 and
        // 2. Goals with a negative index use up no slot.
        slot = std::min(slot + 1, GoalBlocks.empty() ? size_t{0} : GoalBlocks.size() - 1);
    }
    return blocks;
}

void GameHudGoalView::SetUpGoals() {
    _isSetUp = true;
    const std::vector<GameHudGoalBlock*> blocks = BlocksForGoals();
    // Also covers a missing tracker, which is why it can be used unchecked below.
    if (blocks.empty()) {
        return;
    }
    const auto& goals = GoalsTracker->GetGoalsList();
    const engine::Color white = engine::Color::White();
    for (size_t i = 0; i < goals.size(); ++i) {
        GameHudGoalBlock* block = blocks[i];
        if (block == nullptr) {
            continue;
        }
        const GoalsBlockProgress& goal = goals[i];
        // Without a colour configuration a colour goal is also drawn plain white and carries no
        // colour index.
        if (goal.Index < 0 || BlockColorConfig == nullptr) {
            block->SetUp("", white, white, white, RemainingOf(goal), std::nullopt);
            continue;
        }
        const BlockStyleInfo& style = BlockColorConfig->GetShortListedStyle(goal.Index);
        block->SetUp(style.Sprite, style.BlockColor, style.ShadowColor, white, RemainingOf(goal), goal.Index);
    }
}

void GameHudGoalView::UpdateUI(int blocksCount) {
    (void)blocksCount;
    // Merges before setup need no replay, as SetUpGoals reads the progress made so far.
    if (!_isSetUp) {
        return;
    }
    const std::vector<GameHudGoalBlock*> blocks = BlocksForGoals();
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i] != nullptr) {
            blocks[i]->UpdateCount(RemainingOf(GoalsTracker->GetGoalsList()[i]));
        }
    }
}

std::vector<engine::Vec3> GameHudGoalView::GetTargetPositionsForBlockIndex(int32_t blockColorIndex) {
    (void)blockColorIndex;
    // Blocks of any colour get the same single target, the score's position, or the zero vector
    // when no score rectangle is set.
    return {GetScorePosition()};
}

engine::Vec3 GameHudGoalView::GetScorePosition() {
    return ScoreRectTransform != nullptr ? UIRect::BoardPointOf(*ScoreRectTransform) : engine::Vec3{};
}

} // namespace tenfold
