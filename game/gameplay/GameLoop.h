#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "game/gameplay/LevelSpawnResponse.h"
#include "game/gameplay/input/IInputGameLoop.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace tenfold {

class Block;
class BlockColorConfig;
class BlockSpawning;
class Bool;
class GameStateInfo;
class IGameplayProduction;
class GoalsSystem;
class GridSystem;
class IGameLoop;
class Int;
class ITouchable;
class LevelResume;
struct LevelRecord;

// The rules of one level while it is played: it sets the level up, resolves each released chain into a
// merge (presentation, gravity, refill, upgrade), decides fail and completion, revives, and applies the
// boosters to the board. One per level, made from its template by the game state and destroyed with the
// level; every step that spans frames is a routine on this component, so destroying it stops them.
class GameLoop : public engine::Component, public IInputGameLoop {
public:
    // The waits of the rules, in game seconds.
    static constexpr double WAIT_AFTER_MERGE = 0.24;
    static constexpr double WAIT_AFTER_REFILL = 0.24;
    static constexpr double WAIT_BEFORE_UPGRADE = 0.2;
    static constexpr double WAIT_AFTER_MILESTONE = 0.3;
    static constexpr double WAIT_AFTER_BOOSTER = 0.3;
    static constexpr double TUTORIAL_WAIT_BEFORE_UPGRADE = 0.2;
    static constexpr double TUTORIAL_WAIT_FIRST_STEP = 0.15;
    static constexpr double TUTORIAL_WAIT_SECOND_STEP = 0.8;
    // What the HUD is told while a move starts: enough merges that no warning shows.
    static constexpr int MERGES_WHILE_MOVING = 4;
    static constexpr size_t PROPELLER_TARGETS = 3;
    static constexpr size_t PROPELLER_TARGETS_EXTRA_ROCKET = 4;
    static constexpr size_t REVIVE_TARGETS = 6;
    static constexpr size_t DEBUG_BOOSTER_TARGETS = 3;
    // Points shown (not booked) by the booster presentations.
    static constexpr int PROPELLER_DISPLAY_SCORE = 30;
    static constexpr int HAMMER_DISPLAY_SCORE = 10;
    static constexpr int PIGGY_BANK_DISPLAY_SCORE = 10;

    // Wired by the template; Listener by the game state right after creation.
    IGameLoop* Listener = nullptr;
    tenfold::GameStateInfo* GameStateInfo = nullptr;
    tenfold::BlockSpawning* BlockSpawning = nullptr;
    GridSystem* Grid = nullptr;
    engine::Node* BlocksBoardParent = nullptr;
    IGameplayProduction* GameplayProduction = nullptr;
    // Shows the level card; its argument runs when the player continues (empty: nothing runs).
    std::function<void(std::function<void()>)> ShowLevelInfo;
    // Told once a saved level has been put back, so what shows the record (the HUD's score) catches up.
    std::function<void()> LevelRestored;
    const tenfold::BlockColorConfig* BlockColorConfig = nullptr;
    Int* GameLevel = nullptr;
    Int* BlocksCountToMerge = nullptr;
    Bool* AllowDiagonalMerge = nullptr;
    tenfold::GoalsSystem* GoalsSystem = nullptr;
    // Optional: keeps the level in play in the store at every settled board and continues it at start.
    LevelResume* Resume = nullptr;

    // IInputGameLoop.
    // Closed while a move or booster resolves, once the level is won, after a fail until the revive, and
    // while a new number waits for the board to settle before its milestone screen.
    bool AllowInput() const override {
        return !_isLevelCompleted && !_moveInProgress && !_failed && !_newNumberPending;
    }
    // Starts the merge routine and returns at once.
    void MergeBlocks(std::vector<ITouchable*> blocksToDestroy) override;

    static int SelectedStacksCount(const std::vector<ITouchable*>& blocks);
    static bool CanMerge(const std::vector<ITouchable*>& blocks);
    void MoveEnded();
    // Whether a block of this number index is a new highest number worth a milestone screen.
    bool NewNumberSpawned(int newBlockIndex) const;

    // Level flow.
    engine::Routine StartGame();
    engine::Routine Merge(std::vector<ITouchable*> mergedBlocks);
    // Pays the extra stacks only when the block it started on is still its own at the end.
    engine::Routine UpgradeBlockIndex(Block* finalBlock, int selectedStackCount);
    engine::Routine CheckForHudMileStoneUpdate();
    // Run by the game state before the loop is destroyed.
    engine::Routine Cleanup();
    engine::Routine PlayFailAnimation();
    void Fail();
    void ShowNoSpaceBanner();
    void Revive();
    engine::Routine LevelReviveRoutine();
    // The milestone screen's callback after a new number: a free propeller.
    void ResumeGameAfterNumberUpgrade();
    // The level card's callback once the level is won.
    void ResumeLevelComplete();
    engine::Routine StartLevelCompleteProduction();
    void Complete();
    void DebugBoosterSpawn();
    engine::Routine DebugBoosterPlay();

    // Boosters; the caller starts them on its own component.
    engine::Routine PropellerUsed();
    engine::Routine HammerUsed(std::vector<ITouchable*> blocks);
    engine::Routine SwapUsed(std::vector<ITouchable*> blocks);
    engine::Routine PiggyBankMerge(std::vector<ITouchable*> blocks);

    bool IsLevelCompleted() const { return _isLevelCompleted; }
    bool IsMoveInProgress() const { return _moveInProgress; }
    // Nothing resolves and no upgrade animates: the board is what the player sees.
    bool IsSettled() const { return !_moveInProgress && _tailsRunning == 0; }
    int32_t CurrentMaxNumber() const { return _currentMaxNumber; }
    // Chains merged in this level, counted on from a resumed level's record.
    int32_t MovesPlayed() const { return _moves; }
    bool WasResumed() const { return _resumed; }
    // The level as it stands, for the store.
    LevelRecord CaptureLevel(bool milestonePending) const;
    const LevelSpawnResponse& LevelResponse() const { return _levelResponse; }
    // The board's lowest blocks, lowest number first (board order among equals), at most `count`.
    std::vector<Block*> LowestBlocks(size_t count) const;
    // Whether the revive would leave a merge: the blocks that stay after its clear of the lowest blocks,
    // or the refill it would make (planned on a copy of the spawning stream). A revive that leaves none
    // is not worth offering.
    bool ReviveLeavesMerge() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // What a move does once its refill has landed and input is open again: the upgrade, the milestone
    // check, then the end of the move.
    engine::Routine MoveTail(Block* upgradedBlock, bool canMerge, bool wins, int selectedStackCount,
                             int32_t maxNumberBefore);
    // The end of a move or booster. Several moves may overlap (input opens while an upgrade animates), so
    // only the one that finds the board settled reports: a pending new number, else the fail test and
    // MoveEnded.
    void SettleMove(bool testFail);
    void ReportNewNumber();
    // Stores the level in play when the board is settled; the tutorial keeps only its step.
    void SaveLevel(bool milestonePending);
    // Builds the saved board and puts the record's counters back.
    void RestoreLevel(const LevelRecord& record);
    // After the start sweep of a resumed level: what was due when it was left.
    void ContinueRestoredLevel(bool milestonePending);
    // Takes every block over for the routine that is about to animate them.
    static void ClaimAll(const std::vector<Block*>& blocks);
    // A chain or pick still under the finger must not outlive the board it was drawn on.
    static void CancelTouch();
    void AssertBoardSound() const;
    bool IsNewNumber(int32_t maxNumberBefore, int newBlockIndex) const;
    engine::Routine TutorialMerge(Block* upgradedBlock, bool canMerge, int selectedStackCount);
    engine::Vec3 ScorePosition() const;
    bool BoardHasMerge() const;
    // Names the references the template left unwired; empty when all are there.
    std::string MissingReferences() const;

    LevelSpawnResponse _levelResponse;
    bool _isLevelCompleted = false;
    // Closed from creation until the level-start sweep is over.
    bool _moveInProgress = true;
    int32_t _currentMaxNumber = 2;
    bool _wired = false;
    bool _failed = false;
    bool _newNumberPending = false;
    // Moves whose tail (upgrade, milestone check) is still running.
    int _tailsRunning = 0;
    int32_t _moves = 0;
    bool _resumed = false;
};

} // namespace tenfold
