#include "game/gameplay/GameLoop.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"
#include "game/board/Block.h"
#include "game/board/BlockColorConfig.h"
#include "game/board/BoardInvariant.h"
#include "game/board/GridSystem.h"
#include "game/board/ITouchable.h"
#include "game/board/ReviveOutlook.h"
#include "game/core/Constants.h"
#include "game/gameplay/BoardAnimationType.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/gameplay/GraceMoves.h"
#include "game/gameplay/IGameLoop.h"
#include "game/gameplay/IGameplayProduction.h"
#include "game/gameplay/IMilestoneTracker.h"
#include "game/gameplay/IncrementCount.h"
#include "game/gameplay/LevelSpawnRequest.h"
#include "game/gameplay/goals/GoalsSystem.h"
#include "game/gameplay/input/BlockInputHandlerState.h"
#include "game/gameplay/input/BlocksInputHandler.h"
#include "game/gameplay/resume/LevelRecord.h"
#include "game/gameplay/resume/LevelResume.h"
#include "game/gameplay/spawning/BlockSpawning.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/util/MissingReferences.h"
#include "game/variables/Bool.h"
#include "game/variables/Int.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace tenfold {

namespace {

// The blocks behind the touchables, in order; a touchable without a block has nothing to merge.
std::vector<Block*> BlocksOf(const std::vector<ITouchable*>& touchables) {
    std::vector<Block*> blocks;
    blocks.reserve(touchables.size());
    for (ITouchable* touchable : touchables) {
        if (Block* block = touchable != nullptr ? touchable->GetBlock() : nullptr) {
            blocks.push_back(block);
        }
    }
    return blocks;
}

} // namespace

// --- wiring ----------------------------------------------------------------------------------------------

std::string GameLoop::MissingReferences() const {
    tenfold::MissingReferences missing;
    const auto note = [&missing](bool wired, const char* name) { missing.Note(wired, name); };
    note(GameStateInfo != nullptr, "GameStateInfo");
    note(BlockSpawning != nullptr, "BlockSpawning");
    note(Grid != nullptr, "Grid");
    note(BlocksBoardParent != nullptr, "BlocksBoardParent");
    note(GameplayProduction != nullptr, "GameplayProduction");
    note(static_cast<bool>(ShowLevelInfo), "ShowLevelInfo");
    note(BlockColorConfig != nullptr, "BlockColorConfig");
    note(GameLevel != nullptr, "GameLevel");
    note(BlocksCountToMerge != nullptr, "BlocksCountToMerge");
    note(AllowDiagonalMerge != nullptr, "AllowDiagonalMerge");
    note(GoalsSystem != nullptr, "GoalsSystem");
    return missing.Names();
}

void GameLoop::Start() {
    const std::string missing = MissingReferences();
    if (!missing.empty()) {
        engine::Log::Error("[ERR][GameLoop] Not wired: " + missing + "; the level is not started");
        return;
    }
    _wired = true;
    StartRoutine(StartGame());
}

void GameLoop::OnDestroy() {
    // Touches must never reach a loop that is gone.
    if (BlocksInputHandler::GameLoop() == this) {
        BlocksInputHandler::Initialize(0, false, nullptr);
    }
}

// --- move resolution -------------------------------------------------------------------------------------

void GameLoop::MergeBlocks(std::vector<ITouchable*> blocksToDestroy) {
    // The input handler asks before it starts a chain, but the board may have changed under the finger
    // since: a chain that no longer fits the board is dropped rather than resolved over another move.
    if (!AllowInput()) {
        engine::Log::Warning("[WARN][GameLoop] A chain was handed over while input is closed; it is ignored");
        return;
    }
    for (ITouchable* touchable : blocksToDestroy) {
        const Block* block = touchable != nullptr ? touchable->GetBlock() : nullptr;
        if (block == nullptr || !block->IsSelectable() || !block->IsOnBoard()) {
            engine::Log::Warning(
                "[WARN][GameLoop] A chain holds a block that is not free on the board; it is ignored");
            return;
        }
    }
    StartRoutine(Merge(std::move(blocksToDestroy)));
}

int GameLoop::SelectedStacksCount(const std::vector<ITouchable*>& blocks) {
    int sum = 0;
    for (const Block* block : BlocksOf(blocks)) {
        sum += block->StackCount();
    }
    return sum;
}

bool GameLoop::CanMerge(const std::vector<ITouchable*>& blocks) {
    return SelectedStacksCount(blocks) >= Constants::StackToMerge();
}

void GameLoop::ClaimAll(const std::vector<Block*>& blocks) {
    for (Block* block : blocks) {
        block->Claim();
    }
}

void GameLoop::CancelTouch() {
    if (BlockInputHandlerState* state = BlocksInputHandler::CurrentState()) {
        state->CancelChain();
    }
}

void GameLoop::MoveEnded() {
    _moveInProgress = false;
    AssertBoardSound();
    SaveLevel(false);
    if (Listener != nullptr) {
        Listener->Merge(Grid->CountMergesPossible());
    }
}

void GameLoop::AssertBoardSound() const {
#ifndef NDEBUG
    // A debug build stops at the first move that leaves the board unsound, where the cause still is.
    if (Grid == nullptr || _tailsRunning > 0) {
        return;
    }
    const std::string broken = BoardInvariant::Check(*Grid);
    if (!broken.empty()) {
        engine::Log::Error("[ERR][GameLoop] The board is unsound after a move: " + broken);
        assert(broken.empty());
    }
#endif
}

bool GameLoop::NewNumberSpawned(int newBlockIndex) const {
    return IsNewNumber(_currentMaxNumber, newBlockIndex);
}

bool GameLoop::IsNewNumber(int32_t maxNumberBefore, int newBlockIndex) const {
    const int64_t rank = int64_t{newBlockIndex} + 1;
    return maxNumberBefore < rank && rank >= int64_t{_levelResponse.MinIndex} + Constants::NewNumberCheck;
}

engine::Vec3 GameLoop::ScorePosition() const {
    IMilestoneTracker* tracker = GameStateInfo->MilestoneTracker;
    return tracker != nullptr ? tracker->GetPosition() : engine::Vec3{};
}

bool GameLoop::BoardHasMerge() const {
    return Grid->GridHasMatchingElements(Grid->GetBlockIndexes());
}

engine::Routine GameLoop::Merge(std::vector<ITouchable*> mergedBlocks) {
    if (!_wired) {
        co_return;
    }
    _currentMaxNumber = Grid->GetMaxNumberInGrid();
    if (_isLevelCompleted) {
        co_return; // the level is won; nothing more is played on this board
    }
    std::vector<Block*> blocksList = BlocksOf(mergedBlocks);
    if (blocksList.empty()) {
        engine::Log::Error("[ERR][GameLoop] A chain without blocks was handed over; it is ignored");
        co_return;
    }
    const int selectedStackCount = SelectedStacksCount(mergedBlocks);
    ++_moves;
    _isLevelCompleted = false;
    if (Listener != nullptr) {
        Listener->Merge(MERGES_WHILE_MOVING);
    }
    const bool canMerge = CanMerge(mergedBlocks);
    // Every block of the chain earns its points, the surviving one included, upgrade or not.
    const int score = GameStateInfo->BlocksMerged(static_cast<int32_t>(blocksList.size()));
    std::vector<engine::Vec3> path;
    path.reserve(blocksList.size());
    for (auto it = blocksList.rbegin(); it != blocksList.rend(); ++it) {
        path.push_back((*it)->GetPosition());
    }
    Block* upgradedBlock = blocksList.back();
    blocksList.pop_back();
    const int selectedBlockCurrentIndex = upgradedBlock->ColorIndex();
    const engine::Vec3 scorePosition = ScorePosition();
    const int32_t maxNumberBefore = _currentMaxNumber;
    _moveInProgress = true;
    ClaimAll(blocksList);
    upgradedBlock->Claim();
    bool wins = false;
    if (canMerge) {
        GameStateInfo->CurrentNumber = std::max(GameStateInfo->CurrentNumber, selectedBlockCurrentIndex + 2);
        _isLevelCompleted = GameStateInfo->CurrentNumber >= GameStateInfo->TargetNumber;
        wins = _isLevelCompleted;
    }
    co_await GameplayProduction->BlockMerged(blocksList, path, scorePosition, score, upgradedBlock,
                                             selectedStackCount);
    co_await engine::Wait(WAIT_AFTER_MERGE);

    if (GameplayTutorial::IsActive()) {
        co_await TutorialMerge(upgradedBlock, canMerge, selectedStackCount);
        co_return;
    }

    // The marker keeps the surviving block's number out of the refill's reading of the board.
    upgradedBlock->MarkAsMerging();
    Grid->Align();
    BlockSpawning->FillRandomGrid(blocksList, false, selectedStackCount);
    upgradedBlock->ResetMarker(selectedBlockCurrentIndex);
    GraceMoves::Merged();
    co_await engine::Wait(WAIT_AFTER_REFILL);

    // Input opens while the upgrade still animates; a won level keeps it closed.
    _moveInProgress = false;
    co_await MoveTail(upgradedBlock, canMerge, wins, selectedStackCount, maxNumberBefore);
}

engine::Routine GameLoop::MoveTail(Block* upgradedBlock, bool canMerge, bool wins, int selectedStackCount,
                                   int32_t maxNumberBefore) {
    ++_tailsRunning;
    const engine::WeakRef<Block> survivor(upgradedBlock);
    if (canMerge) {
        co_await UpgradeBlockIndex(upgradedBlock, selectedStackCount);
    }
    co_await CheckForHudMileStoneUpdate();
    --_tailsRunning;

    if (wins) {
        // The level card waits for the upgrades of earlier moves, so the board it covers is final.
        auto othersDone = [this] { return _tailsRunning == 0; };
        co_await engine::WaitUntil(othersDone);
        co_await CheckForHudMileStoneUpdate();
        const engine::WeakRef<GameLoop> alive(this);
        std::function<void()> complete = [alive] {
            if (GameLoop* loop = alive.Get()) {
                loop->ResumeLevelComplete();
            }
        };
        ShowLevelInfo(std::move(complete));
        co_return;
    }
    if (_isLevelCompleted) {
        co_return; // a later move won the level; that move finishes it
    }
    const Block* block = survivor.Get();
    if (block != nullptr && IsNewNumber(maxNumberBefore, block->ColorIndex())) {
        _newNumberPending = true;
        CancelTouch();
    }
    if (_moveInProgress) {
        co_return; // a later move or booster is resolving; it settles the board when it ends
    }
    SettleMove(true);
}

void GameLoop::SettleMove(bool testFail) {
    _moveInProgress = false;
    if (_tailsRunning > 0) {
        return; // the last upgrade still animating settles the board
    }
    if (_newNumberPending) {
        ReportNewNumber();
        return;
    }
    if (testFail && !BoardHasMerge()) {
        // The board that failed is the level's last state: a resumed level fails (and offers its revive)
        // again rather than going back a move.
        SaveLevel(false);
        Fail();
    }
    MoveEnded();
}

void GameLoop::ReportNewNumber() {
    _newNumberPending = false;
    GraceMoves::NumberUpgraded();
    // The board is settled and the milestone screen is due: a resumed level shows it again.
    SaveLevel(true);
    const engine::WeakRef<GameLoop> alive(this);
    std::function<void()> resume = [alive] {
        if (GameLoop* loop = alive.Get()) {
            loop->ResumeGameAfterNumberUpgrade();
        }
    };
    if (Listener != nullptr) {
        Listener->NumberUpgraded(std::move(resume));
    }
}

engine::Routine GameLoop::TutorialMerge(Block* upgradedBlock, bool canMerge, int selectedStackCount) {
    co_await engine::Wait(TUTORIAL_WAIT_BEFORE_UPGRADE);
    if (canMerge) {
        co_await UpgradeBlockIndex(upgradedBlock, selectedStackCount);
    }
    // No refill: the emptied cells stay empty until the next step sets the board up again.
    Grid->Align();
    co_await engine::Wait(GameplayTutorial::IsSecondStep() ? TUTORIAL_WAIT_SECOND_STEP
                                                           : TUTORIAL_WAIT_FIRST_STEP);
    GameplayTutorial::Merged();
    // The move stays in progress: the game state sets the level up again, for step two or the first level.
    if (Listener != nullptr) {
        Listener->TutorialStep();
    }
}

namespace {

// Ends the block's upgrade mark however the upgrade routine ends (done, dropped or stopped with its host).
class UpgradeMark {
public:
    UpgradeMark(Block* block, uint64_t claim) : _block(block), _claim(claim) {}
    ~UpgradeMark() {
        if (Block* block = _block.Get()) {
            block->EndUpgrade(_claim);
        }
    }
    UpgradeMark(const UpgradeMark&) = delete;
    UpgradeMark& operator=(const UpgradeMark&) = delete;

    Block* Owned() const {
        Block* block = _block.Get();
        return block != nullptr && block->IsClaimedBy(_claim) ? block : nullptr;
    }

private:
    engine::WeakRef<Block> _block;
    uint64_t _claim;
};

} // namespace

engine::Routine GameLoop::UpgradeBlockIndex(Block* finalBlock, int selectedStackCount) {
    const UpgradeMark mark(finalBlock, finalBlock->BeginUpgrade());
    int index = finalBlock->ColorIndex();
    co_await engine::Wait(WAIT_BEFORE_UPGRADE);
    Block* block = mark.Owned();
    if (block == nullptr) {
        co_return; // taken by a booster or a sweep, or destroyed: no upgrade, no bonus
    }
    index += 1;
    const BlockStyleInfo blockStyleInfo = BlockColorConfig->GetStyleForIndex(index);
    co_await block->UpgradeBlockNumber(index, block->GetGridIndex(), blockStyleInfo);
    block = mark.Owned();
    if (block == nullptr || block->ColorIndex() != index) {
        co_return;
    }
    if (selectedStackCount >= Constants::MinStackCountForExtraCoin) {
        block->AnimateAddToStack(IncrementCount::Get(selectedStackCount));
    }
}

engine::Routine GameLoop::CheckForHudMileStoneUpdate() {
    IMilestoneTracker* tracker = GameStateInfo->MilestoneTracker;
    if (tracker != nullptr && tracker->MilestoneUpdated()) {
        co_await engine::Wait(WAIT_AFTER_MILESTONE);
    }
}

// --- level flow ------------------------------------------------------------------------------------------

engine::Routine GameLoop::StartGame() {
    LevelSpawnRequest request;
    request.LevelNumber = GameLevel->Value;
    request.Difficulty = LevelSpawnRequest::REVIVE_DIFFICULTY;
    _levelResponse = GoalsSystem->Init(request);
    std::optional<LevelRecord> saved;
    if (Resume != nullptr) {
        saved = Resume->Load(_levelResponse, GameplayTutorial::Index(), Constants::Rows, Constants::Columns);
    }
    const bool tutorialResumed = saved && saved->TutorialStep != 0;
    if (tutorialResumed) {
        // A tutorial step's board is fixed: its step is all there is to continue.
        GameplayTutorial::SetIndex(saved->TutorialStep);
    }
    // The tutorial's second chain takes a diagonal step, so the tutorial allows one whatever the setting.
    const bool diagonal = AllowDiagonalMerge->Value || GameplayTutorial::IsActive();
    BlocksInputHandler::Initialize(GameplayTutorial::BlocksCountToMerge(BlocksCountToMerge->Value), diagonal,
                                   this);
    GameStateInfo->LevelStart(_levelResponse.TargetNumber, _levelResponse.MinIndex);
    Constants::LevelStart(_levelResponse.MinIndex);
    GraceMoves::Init(GameStateInfo);
    Grid->Init(BlocksBoardParent, _levelResponse.MinIndex);
    _currentMaxNumber = 2;
    _moveInProgress = true;
    _failed = false;
    _newNumberPending = false;
    _tailsRunning = 0;
    _moves = 0;
    _resumed = saved && !tutorialResumed;
    const bool milestonePending = _resumed && saved->MilestonePending;
    if (_resumed) {
        RestoreLevel(*saved);
    } else {
        BlockSpawning->Init(_levelResponse);
    }
    if (tutorialResumed) {
        engine::Log::Info("[INFO][Resume] Resumed the tutorial at step " +
                          std::to_string(saved->TutorialStep) + " (level " + std::to_string(saved->Level) +
                          ", move " + std::to_string(saved->Moves) + ")");
    }
    co_await GameplayProduction->PlayBlockFillAnimation(BoardAnimationType::LevelStart);
    _moveInProgress = false;
    if (GameplayTutorial::IsActive()) {
        SaveLevel(false);
        // The tutorial shows its own guidance instead of the goal card.
        GameplayTutorial::Start(*Grid, *this);
        co_return;
    }
    if (_resumed) {
        ContinueRestoredLevel(milestonePending);
        co_return;
    }
    SaveLevel(false);
    ShowLevelInfo({});
}

LevelRecord GameLoop::CaptureLevel(bool milestonePending) const {
    LevelRecord record;
    if (Resume != nullptr) {
        Resume->CaptureShared(record);
    }
    record.Level = _levelResponse.LevelSpawnRequest.LevelNumber;
    record.TutorialStep = GameplayTutorial::IsActive() ? GameplayTutorial::Index() : 0;
    record.Moves = _moves;
    const GridIndexes board = Grid->GetBlockIndexes();
    record.Rows = board.Rows();
    record.Columns = board.Columns();
    for (int32_t row = 0; row < board.Rows(); ++row) {
        for (int32_t col = 0; col < board.Columns(); ++col) {
            const Block* block = Grid->GetBlockAtIndex(row, col);
            const bool hidden = block != nullptr && !block->GetNode().ActiveSelf();
            const int32_t cell = block == nullptr ? LevelRecord::EMPTY_CELL
                                 : hidden         ? LevelRecord::HIDDEN_CELL
                                                  : board[row][col];
            record.Cells.push_back(cell);
            record.Stacks.push_back(block == nullptr ? 0 : std::max(block->StackCount(), 1));
        }
    }
    record.Score = GameStateInfo->Score;
    record.CurrentNumber = GameStateInfo->CurrentNumber;
    record.TargetNumber = GameStateInfo->TargetNumber;
    record.MilestoneStartNumber = GameStateInfo->MilestoneStartNumber;
    record.RevivesRemaining = GameStateInfo->RevivesRemaining;
    record.CurrentLinesCleared = GameStateInfo->CurrentLinesCleared;
    record.HasSetNewHighScore = GameStateInfo->HasSetNewHighScore;
    record.GiveRevivePieces = GameStateInfo->GiveRevivePieces;
    record.MilestonePending = milestonePending;
    record.GraceMoves = GraceMoves::Count();
    return record;
}

void GameLoop::SaveLevel(bool milestonePending) {
    // Only a settled board is a state the player saw; a won or lost level is not continued.
    if (Resume == nullptr || !_wired || !IsSettled() || _isLevelCompleted || _failed ||
        !Grid->IsInitialised()) {
        return;
    }
    Resume->Save(CaptureLevel(milestonePending));
}

void GameLoop::RestoreLevel(const LevelRecord& record) {
    BlockSpawning->BeginLevel(_levelResponse);
    GridIndexes plan(record.Rows, record.Columns);
    for (int32_t row = 0; row < plan.Rows(); ++row) {
        for (int32_t col = 0; col < plan.Columns(); ++col) {
            plan[row][col] = record.Cells[static_cast<size_t>(row * plan.Columns() + col)];
        }
    }
    BlockSpawning->SpawnSavedGrid(plan, record.Stacks);
    GameStateInfo->Score = record.Score;
    GameStateInfo->CurrentNumber = record.CurrentNumber;
    GameStateInfo->RevivesRemaining = record.RevivesRemaining;
    GameStateInfo->CurrentLinesCleared = record.CurrentLinesCleared;
    GameStateInfo->HasSetNewHighScore = record.HasSetNewHighScore;
    GameStateInfo->GiveRevivePieces = record.GiveRevivePieces;
    GraceMoves::Set(record.GraceMoves);
    _moves = record.Moves;
    // Last: the board's blocks drew their stacks from the stream the record puts back.
    Resume->RestoreShared(record);
    _currentMaxNumber = Grid->GetMaxNumberInGrid();
    engine::Log::Info("[INFO][Resume] Resumed level " + std::to_string(record.Level) + " at move " +
                      std::to_string(record.Moves) + " (score " + std::to_string(record.Score) + ")");
    if (LevelRestored) {
        LevelRestored();
    }
}

void GameLoop::ContinueRestoredLevel(bool milestonePending) {
    if (IMilestoneTracker* tracker = GameStateInfo->MilestoneTracker) {
        tracker->MilestoneUpdated();
    }
    if (milestonePending) {
        ReportNewNumber();
        return;
    }
    if (!BoardHasMerge()) {
        Fail();
        MoveEnded();
        return;
    }
    MoveEnded();
    ShowLevelInfo({});
}

engine::Routine GameLoop::Cleanup() {
    // A move still resolving must not touch the board that is being taken down.
    StopAllRoutines();
    GameplayTutorial::Cleanup();
    CancelTouch();
    _isLevelCompleted = false;
    _tailsRunning = 0;
    _newNumberPending = false;
    if (GameplayProduction != nullptr) {
        GameplayProduction->Cleanup();
    }
    if (Grid != nullptr) {
        Grid->Reset();
    }
    co_return;
}

engine::Routine GameLoop::PlayFailAnimation() {
    if (GameplayProduction == nullptr) {
        co_return;
    }
    co_await GameplayProduction->PlayBlockFillAnimation(BoardAnimationType::LevelFail);
}

void GameLoop::Fail() {
    // Input stays closed until a revive: the screens that follow own the board.
    _failed = true;
    CancelTouch();
    if (Listener != nullptr) {
        Listener->Fail();
    }
}

void GameLoop::ShowNoSpaceBanner() {
    if (GameplayProduction != nullptr) {
        GameplayProduction->ShowNoSpaceBanner();
    }
}

void GameLoop::Revive() {
    _failed = false;
    if (GameplayProduction != nullptr) {
        GameplayProduction->Cleanup();
    }
    StartRoutine(LevelReviveRoutine());
}

std::vector<Block*> GameLoop::LowestBlocks(size_t count) const {
    std::vector<Block*> blocks = Grid->GetAllBlockForColorIndex();
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const Block* a, const Block* b) { return a->ColorIndex() < b->ColorIndex(); });
    if (blocks.size() > count) {
        blocks.resize(count);
    }
    return blocks;
}

engine::Routine GameLoop::LevelReviveRoutine() {
    if (!_wired) {
        co_return;
    }
    _moveInProgress = true;
    const std::vector<Block*> targets = LowestBlocks(REVIVE_TARGETS);
    ClaimAll(targets);
    co_await GameplayProduction->BoosterMerged(targets, ScorePosition(), PROPELLER_DISPLAY_SCORE);
    co_await engine::Wait(WAIT_AFTER_BOOSTER);
    Grid->Align();
    BlockSpawning->FillRandomGrid(targets, true, 0);
    GraceMoves::UserRevived();
    _moveInProgress = false;
    SaveLevel(false);
    // A revive can leave a board with no merge (nothing low enough to clear, or a refill that found no
    // pair); with no move possible the player would be stuck for good, so it counts as a fail at once.
    if (!BoardHasMerge()) {
        Fail();
        MoveEnded();
    }
}

void GameLoop::ResumeGameAfterNumberUpgrade() {
    StartRoutine(PropellerUsed());
}

void GameLoop::ResumeLevelComplete() {
    StartRoutine(StartLevelCompleteProduction());
}

engine::Routine GameLoop::StartLevelCompleteProduction() {
    if (!_wired) {
        co_return;
    }
    // The cascade calls back once per block as its particles land; the board's bonus is booked once, on
    // the first landing, for every block then on the board (10 points each).
    auto booked = std::make_shared<bool>(false);
    tenfold::GameStateInfo* record = GameStateInfo;
    const GridSystem* grid = Grid;
    std::function<void()> addBoardBonus = [booked, record, grid] {
        if (*booked) {
            return;
        }
        *booked = true;
        record->BlocksMerged(static_cast<int32_t>(grid->AllBlocks().size()));
    };
    co_await GameplayProduction->LevelComplete(ScorePosition(), addBoardBonus);
    Complete();
}

void GameLoop::Complete() {
    // Forgotten in the same save that advances the level: a won level is never continued.
    if (Resume != nullptr) {
        Resume->Clear(false);
    }
    if (GameLevel != nullptr) {
        GameLevel->ApplyChange(1);
    }
    if (Resume != nullptr) {
        Resume->Clear(true);
    }
    if (Listener != nullptr) {
        Listener->Complete();
    }
}

void GameLoop::DebugBoosterSpawn() {
    StartRoutine(DebugBoosterPlay());
}

engine::Routine GameLoop::DebugBoosterPlay() {
    if (!_wired) {
        co_return;
    }
    _moveInProgress = true;
    const std::vector<Block*> targets = LowestBlocks(DEBUG_BOOSTER_TARGETS);
    ClaimAll(targets);
    co_await GameplayProduction->BoosterMerged(targets, ScorePosition(), PROPELLER_DISPLAY_SCORE);
    co_await engine::Wait(WAIT_AFTER_BOOSTER);
    Grid->Align();
    BlockSpawning->FillRandomGrid(targets, false, 0);
    _moveInProgress = false;
}

// --- boosters --------------------------------------------------------------------------------------------

engine::Routine GameLoop::PropellerUsed() {
    if (!_wired) {
        co_return;
    }
    _moveInProgress = true;
    const bool extraRocket =
        GameStateInfo->HasClaimedExtraRocket != nullptr && GameStateInfo->HasClaimedExtraRocket->Value;
    const std::vector<Block*> targets =
        LowestBlocks(extraRocket ? PROPELLER_TARGETS_EXTRA_ROCKET : PROPELLER_TARGETS);
    ClaimAll(targets);
    co_await GameplayProduction->BoosterMerged(targets, ScorePosition(), PROPELLER_DISPLAY_SCORE);
    co_await engine::Wait(WAIT_AFTER_BOOSTER);
    Grid->Align();
    BlockSpawning->FillRandomGrid(targets, true, 0);
    SettleMove(true);
}

engine::Routine GameLoop::HammerUsed(std::vector<ITouchable*> blocks) {
    if (!_wired) {
        co_return;
    }
    _moveInProgress = true;
    const std::vector<Block*> targets = BlocksOf(blocks);
    ClaimAll(targets);
    co_await GameplayProduction->HammerMerged(targets, ScorePosition(), HAMMER_DISPLAY_SCORE);
    co_await engine::Wait(WAIT_AFTER_BOOSTER);
    Grid->Align();
    BlockSpawning->FillRandomGrid(targets, true, 0);
    GraceMoves::PowerUpUsed();
    // No fail test: the next chain or booster decides.
    SettleMove(false);
}

engine::Routine GameLoop::SwapUsed(std::vector<ITouchable*> blocks) {
    if (!_wired) {
        co_return;
    }
    _moveInProgress = true;
    const std::vector<Block*> targets = BlocksOf(blocks);
    ClaimAll(targets);
    co_await GameplayProduction->SwapUsed(targets);
    co_await engine::Wait(WAIT_AFTER_BOOSTER);
    GraceMoves::PowerUpUsed();
    SettleMove(false);
}

engine::Routine GameLoop::PiggyBankMerge(std::vector<ITouchable*> blocks) {
    if (!_wired) {
        co_return;
    }
    _moveInProgress = true;
    const std::vector<Block*> targets = BlocksOf(blocks);
    ClaimAll(targets);
    co_await GameplayProduction->PiggyBankMerge(targets, ScorePosition(), PIGGY_BANK_DISPLAY_SCORE);
    co_await engine::Wait(WAIT_AFTER_BOOSTER);
    // The cells the presentation emptied stay empty; no grace moves, no fail test.
    SettleMove(false);
}

bool GameLoop::ReviveLeavesMerge() const {
    if (Grid == nullptr) {
        return false;
    }
    const GridIndexes board = Grid->GetBlockIndexes();
    const int32_t lowest = Grid->GetMinNumberAllowed(board) - 1;
    if (ReviveOutlook::LeavesMerge(*Grid, board, lowest, REVIVE_TARGETS)) {
        return true;
    }
    const GridIndexes settled = ReviveOutlook::Settled(board, lowest, REVIVE_TARGETS);
    if (BlockSpawning == nullptr || settled == board) {
        return false; // nothing low enough to clear: the revive would change nothing
    }
    // The refill is part of the revive and its spawner keeps a revived board solvable where it can: plan it
    // as the revive will, on a copy of the spawning stream, so the answer is the revive's own outcome.
    const GridIndexes refilled = BlockSpawning->PreviewRefillPlan(settled, true, 0);
    return Grid->GridHasMatchingElements(refilled);
}

} // namespace tenfold
