/*
 * Runs the timed show that goes with a move or with a level's start and end, mostly as coroutines
 * that wait between steps. The fail and clear sweeps, the chain merge and the cleared lines also
 * set the emptied cells to null in the grid. Booster moves are handed to BoostersProduction and
 * awaited. Counts reach listeners through two events: TilePlaced at the end of TilesPlaced, and
 * BlocksMerged when a merge particle lands. The no-space banner and the danger outline are
 * remembered in members, so that a later call can hide or stop them.
 */
#include "game/presentation/GameplayProduction.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/board/Block.h"
#include "game/board/BlockColorConfig.h"
#include "game/board/GridSystem.h"
#include "game/board/MergeAnimationConfig.h"
#include "game/core/Constants.h"
#include "game/core/GameContext.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/haptics/HapticsSystem.h"
#include "game/presentation/CameraShaker.h"
#include "game/presentation/GameplayProductionConfig.h"
#include "game/presentation/affirmations/ComboStreakFactory.h"
#include "game/presentation/affirmations/NoSpaceLeftBanner.h"
#include "game/presentation/affirmations/ScoreAffirmations.h"
#include "game/presentation/boosters/BoostersProduction.h"
#include "game/presentation/effects/BlockMergeAnimation.h"
#include "game/presentation/effects/BlockMergeParticle.h"
#include "game/presentation/effects/MergeTrailParticle.h"
#include "game/presentation/tutorial/TutorialAffirmationText.h"
#include "game/sounds/GameplaySounds.h"
#include "game/util/ListShuffle.h"

#include <algorithm>
#include <string>

namespace tenfold {

namespace {

// Kept in the run's context, so listeners added during one run are not called in another.
struct GameplayProductionState {
    engine::Event<int> TilePlaced;
    engine::Event<int> BlocksMerged;
};

GameplayProductionState& GetState() {
    return GameContext::Current().Get<GameplayProductionState>();
}

// Where the praise and the points of a move show.
constexpr engine::Vec3 AFFIRMATION_POSITION{0.f, 0.f, 10.f};
// Merge particles start from the right half of their block.
constexpr engine::Vec3 PARTICLE_OFFSET{0.5f, 0.f, 0.f};
constexpr float PARTICLE_DELAY = 0.2f;
constexpr float PARTICLE_DIRECTION = 0.f;
constexpr float LEVEL_COMPLETE_TAIL = 1.8f;

using BlockRefs = std::vector<engine::WeakRef<Block>>;

// Routines hold blocks across frames; a block destroyed meanwhile (a board reset) is skipped, not touched.
BlockRefs Refs(const std::vector<Block*>& blocks) {
    // Order and length match the input, so an index into one is valid for the other.
    BlockRefs refs;
    refs.reserve(blocks.size());
    for (Block* block : blocks) {
        refs.emplace_back(block);
    }
    return refs;
}

// The block's merge mover. A block made without one gets it on its first merge.
BlockMergeAnimation* MergeAnimationOf(Block& block, const MergeAnimationConfig* config) {
    if (block.MergeAnimation != nullptr) {
        return block.MergeAnimation;
    }
    // A mover already on the node is cached in the block, so its next merge skips this lookup.
    if (auto* animation = block.GetNode().GetComponent<BlockMergeAnimation>()) {
        block.MergeAnimation = animation;
        return animation;
    }
    return &AttachMergeAnimation(block.GetNode(), config);
}

} // namespace

engine::Event<int>& GameplayProduction::TilePlacedEvent() {
    return GetState().TilePlaced;
}

engine::Event<int>& GameplayProduction::BlocksMergedEvent() {
    return GetState().BlocksMerged;
}

// --- board sweep ----------------------------------------------------------------------------------------

engine::Routine GameplayProduction::PlayBlockFillAnimation(BoardAnimationType index) {
    if (Config == nullptr || Grid == nullptr) {
        engine::Log::Error("[GameplayProduction] Board sweep without its config or grid");
        co_return;
    }
    const GameplayProductionConfig& config = *Config;
    BlockRefs blocksToDestroy;
    // With 4 rows the board drops one block per frame; never let a short board divide by zero.
    const int framesToSkip = std::max(1, Constants::Rows / 4);

    if (index == BoardAnimationType::LevelStart) {
        co_await engine::Wait(config.InitialWaitForLevelStart);
    }
    if (Sounds != nullptr && index == BoardAnimationType::LevelStart) {
        Sounds->PlayLevelStartSound();
    } else if (Sounds != nullptr && index == BoardAnimationType::LevelFail) {
        Sounds->PlayTileFallReversedSound();
    }

    // The grid is read anew for each row after the wait, so a row shows what stands there at its
    // turn. For the fail and clear sweeps this pass only collects the blocks, yet it takes the
    // same RowSpawnDelay per row.
    for (int row = 0; row < Constants::Rows; ++row) {
        for (int col = 0; col < Constants::Columns; ++col) {
            Block* block = Grid->GetBlockAtIndex(row, col);
            if (block == nullptr) {
                continue; // the sweep expects a full board; an empty cell has nothing to show
            }
            if (index == BoardAnimationType::LevelStart) {
                block->AnimateScaleUp(config.BlockScaleUpDuration);
            } else {
                blocksToDestroy.emplace_back(block);
            }
        }
        co_await engine::Wait(config.RowSpawnDelay);
    }

    const bool fail = index == BoardAnimationType::LevelFail;
    // A level start takes the board-clear wait too and, having collected nothing, drops no block
    // in the loop below.
    co_await engine::Wait(fail ? config.WaitBeforeDestruction : config.WaitBeforeDestructionBoardClear);
    if (index == BoardAnimationType::BoardClear) {
        CameraShaker::BlockPlaced();
    }

    // Goes from the last collected block to the first, so the highest row index drops first. With
    // framesToSkip 2 a frame passes after each even i: of 8 blocks, 7 and 6 drop together, then 5
    // and 4.
    for (int i = static_cast<int>(blocksToDestroy.size()) - 1; i >= 0; --i) {
        if (Block* block = blocksToDestroy[static_cast<size_t>(i)].Get()) {
            block->AnimateDrop(true, config.BlockScaleDownDuration);
            ForgetDroppedBlock(*block);
        }
        if (i % framesToSkip == 0) {
            co_await engine::NextFrame();
        }
    }
    // The last block has only just begun its drop, so this gives it the full duration before the
    // sweep ends.
    co_await engine::Wait(config.BlockScaleDownDuration);

    if (index == BoardAnimationType::BoardClear) {
        // The 1 equals TutorialTextIndex::BOARD_CLEARED.
        TutorialAffirmationText::Create(1);
    }
    HideBanner();
}

// --- chain merge ----------------------------------------------------------------------------------------

int GameplayProduction::MergeStyleOffset(int blocksCount) {
    // Longer chains reach further up the styles: 4 blocks give 1, 5 to 8 give 2, and 9 or more
    // give 3.
    if (blocksCount <= 4) {
        return 1;
    }
    return blocksCount <= 8 ? 2 : 3;
}

// Moves the chain's blocks one after another along the path to the final block, then shows the
// praise and points and empties the cells. The lists are taken by value because the coroutine goes
// on using them after waits, when the caller's own may be gone. From the first wait on, blocks are
// touched only through weak references, and the cells and colour index needed later are copied
// beforehand.
engine::Routine GameplayProduction::BlockMerged(std::vector<Block*> blocksToDestroy,
                                                std::vector<engine::Vec3> path, engine::Vec3 scorePosition,
                                                int score, Block* finalBlock, int selectedStackCount) {
    if (std::erase(blocksToDestroy, nullptr) > 0) {
        engine::Log::Warning("[GameplayProduction] A merge chain held an empty entry; it was left out");
    }
    const int n = static_cast<int>(blocksToDestroy.size());
    if (n < 1) {
        co_return;
    }
    const BlockRefs blocks = Refs(blocksToDestroy);
    std::vector<GridIndex> cells;
    for (Block* block : blocksToDestroy) {
        cells.push_back(block->GetGridIndex());
    }
    // Read before the blocks move: the particle's style follows the chain's number.
    const int chainColorIndex = blocksToDestroy[0]->ColorIndex();
    // The type is written with its namespace because the member of the same name hides it. Without
    // a config the class's default MoveDuration applies.
    const float moveDuration = MergeAnimationConfig != nullptr ? MergeAnimationConfig->MoveDuration
                                                               : tenfold::MergeAnimationConfig{}.MoveDuration;

    if (Sounds != nullptr) {
        Sounds->PlayMergeSound(selectedStackCount);
    }
    // From the first-selected block to the final block; the trail shifts these points for the moves too.
    std::vector<engine::Vec3> trailPath(path.rbegin(), path.rend());
    MergeTrailParticle::Create(trailPath, blocksToDestroy[0]->BlockColor());
    for (Block* block : blocksToDestroy) {
        block->UnHighlight();
    }

    const engine::WeakRef<Block> target(finalBlock);
    float lastWait = 0.f;
    for (int i = 0; i < n; ++i) {
        Block* block = blocks[static_cast<size_t>(i)].Get();
        // A block lost meanwhile takes no wait, while i still gives the others their original
        // place in the chain.
        if (block == nullptr) {
            continue;
        }
        // Read now and captured by value, so the arrival does not need the moving block, which may
        // be gone by then.
        const int stacks = block->StackCount();
        std::function<void()> arrived = [target, stacks] {
            if (Block* survivor = target.Get()) {
                survivor->AnimateAddToStack(stacks);
            }
        };
        // Move returns the time to wait before the next block starts; it is kept outside the loop
        // because the closing wait uses it as well.
        lastWait = MergeAnimationOf(*block, MergeAnimationConfig)->Move(trailPath, i, std::move(arrived));
        HapticsSystem::PlaySelectionHaptic();
        co_await engine::Wait(lastWait);
    }
    // Ends when the first-selected block, which has the longest way, arrives.
    co_await engine::Wait(static_cast<float>(n) * (moveDuration - lastWait));

    // A chain with colour index 2 and 5 blocks gives 2 + 2 = 4. The maximum keeps a negative
    // colour index from producing a negative style index.
    const int styleIndex = std::max(0, chainColorIndex + MergeStyleOffset(n));
    const BlockStyleInfo style =
        BlockColorConfig != nullptr ? BlockColorConfig->GetStyleForIndex(styleIndex) : BlockStyleInfo{};
    // During the tutorial no particle flies, so this chain raises no BlocksMerged either, as only
    // the landing raises it.
    if (!GameplayTutorial::IsActive()) {
        // The path begins at the final block, being the reverse of trailPath, so the particle
        // leaves from where the chain ended.
        const engine::Vec3 start = (path.empty() ? engine::Vec3{} : path.front()) + PARTICLE_OFFSET;
        std::function<void()> landed = [n] { BlocksMergedEvent().Invoke(n); };
        BlockMergeParticle::Create(start, scorePosition, style, PARTICLE_DELAY, PARTICLE_DIRECTION,
                                   std::move(landed));
    }
    ScoreAffirmations::Create(AFFIRMATION_POSITION, n, false);
    // Each cell is found by the index saved at the start, so it is emptied even if its block has
    // been destroyed by now.
    if (Grid != nullptr) {
        for (const GridIndex cell : cells) {
            Grid->AddToGrid(cell.Row, cell.Column, nullptr);
        }
    }
    ComboStreakFactory::LinesCleared(AFFIRMATION_POSITION, 0, score);
}

// --- boosters -------------------------------------------------------------------------------------------

engine::Routine GameplayProduction::BoosterMerged(std::vector<Block*> blocksToDestroy,
                                                  engine::Vec3 scorePosition, int score) {
    // Without the booster part the merge is logged and skipped, and the routine ends at once.
    // Otherwise co_await holds the caller until the delegated routine ends. The hammer, piggy-bank
    // and swap routines follow the same pattern.
    if (BoostersProduction == nullptr) {
        engine::Log::Error("[GameplayProduction] No booster production for a propeller merge");
        co_return;
    }
    co_await BoostersProduction->BoosterMerged(std::move(blocksToDestroy), scorePosition, score);
}

engine::Routine GameplayProduction::HammerMerged(std::vector<Block*> blocksToDestroy,
                                                 engine::Vec3 scorePosition, int score) {
    if (BoostersProduction == nullptr) {
        engine::Log::Error("[GameplayProduction] No booster production for a hammer merge");
        co_return;
    }
    co_await BoostersProduction->HammerMerged(std::move(blocksToDestroy), scorePosition, score);
}

engine::Routine GameplayProduction::PiggyBankMerge(std::vector<Block*> blocksToDestroy,
                                                   engine::Vec3 scorePosition, int score) {
    if (BoostersProduction == nullptr) {
        engine::Log::Error("[GameplayProduction] No booster production for a piggy-bank merge");
        co_return;
    }
    co_await BoostersProduction->PiggyBankMerge(std::move(blocksToDestroy), scorePosition, score);
}

engine::Routine GameplayProduction::SwapUsed(std::vector<Block*> blocksToSwap) {
    if (BoostersProduction == nullptr) {
        engine::Log::Error("[GameplayProduction] No booster production for a swap");
        co_return;
    }
    co_await BoostersProduction->SwapUsed(std::move(blocksToSwap));
}

// --- level complete -------------------------------------------------------------------------------------

float GameplayProduction::GetWaitDuration(int index) const {
    if (Config == nullptr) {
        return 0.f;
    }
    const float i = static_cast<float>(index);
    // Equals WaitDelta * (1 + i * (1 - DecayDelta)), so with a positive WaitDelta a DecayDelta
    // below 1 lengthens the waits, 1 keeps them equal and more than 1 shortens them. With
    // WaitDelta 0.1 and DecayDelta 0.5, index 0 waits 0.1 and index 4 waits 0.5 - 0.2 = 0.3.
    return Config->WaitDelta * (i + 1.f) - Config->WaitDelta * (Config->DecayDelta * i);
}

// Hides the blocks one by one, shuffled when ShuffleRandom is set, and sends a particle from each
// to the score. The callback runs for each particle that lands, not once for the level. Blocks are
// only deactivated here; their grid cells are left as they are.
engine::Routine GameplayProduction::LevelComplete(engine::Vec3 scorePosition,
                                                  std::function<void()> scoreAdditionCallback) {
    if (Grid == nullptr) {
        engine::Log::Error("[GameplayProduction] Level complete without a grid");
        co_return;
    }
    std::vector<Block*> all = Grid->AllBlocks();
    if (ShuffleRandom != nullptr) {
        ListShuffle::Shuffle(all, *ShuffleRandom);
    }
    const BlockRefs blocks = Refs(all);

    // The landing callback captures the grid instead of this component, so it is the grid that
    // must still be alive when a particle lands.
    GridSystem* grid = Grid;
    std::function<void()> landed = [grid, scoreAdditionCallback] {
        if (scoreAdditionCallback) {
            scoreAdditionCallback();
        }
        // The count is taken at landing, after the score callback has run, so listeners see the
        // grid as it is then.
        BlocksMergedEvent().Invoke(static_cast<int>(grid->AllBlocks().size()));
    };

    for (size_t i = 0; i < blocks.size(); ++i) {
        // The wait comes before the check, so a destroyed block still uses up its slot and the
        // others keep their timing.
        co_await engine::Wait(GetWaitDuration(static_cast<int>(i)));
        Block* block = blocks[i].Get();
        if (block == nullptr) {
            continue;
        }
        const BlockStyleInfo style = block->StyleInfo();
        block->GetNode().SetActive(false);
        BlockMergeParticle::Create(block->GetPosition() + PARTICLE_OFFSET, scorePosition, style,
                                   PARTICLE_DELAY, PARTICLE_DIRECTION, landed);
        HapticsSystem::PlaySelectionHaptic();
    }
    co_await engine::Wait(LEVEL_COMPLETE_TAIL);
}

// --- banner, outline, lines -----------------------------------------------------------------------------

void GameplayProduction::ShowNoSpaceBanner() {
    NoSpaceLeftBanner* banner = NoSpaceLeftBanner::Create(&GetWorld());
    // Stored even when null, so that HideBanner then does nothing instead of reaching an earlier
    // banner.
    _noSpaceBanner = banner;
    if (banner != nullptr) {
        banner->Show();
    }
}

void GameplayProduction::HideBanner() {
    NoSpaceLeftBanner* banner = _noSpaceBanner.Get();
    if (banner != nullptr && !banner->GetNode().IsBeingDestroyed()) {
        banner->Hide();
    }
}

void GameplayProduction::Cleanup() {
    HideBanner();
}

void GameplayProduction::PlayDangerAnimation() {
    // Stops a running pulse before the checks, so that two never fade the outline at once.
    _boardOutlineAnimation.Kill();
    if (BoardOutlineRenderer == nullptr || Config == nullptr) {
        return;
    }
    engine::Sequence pulse(GetWorld().Tweens());
    pulse
        .Append(engine::Tweens::Fade(*BoardOutlineRenderer, Config->BoardOutlineShowAlpha,
                                     Config->BoardOutlineDuration))
        .Append(engine::Tweens::Fade(*BoardOutlineRenderer, Config->BoardOutlineHideAlpha,
                                     Config->BoardOutlineDuration));
    // Two fades make one loop: with a BoardOutlineDuration of 0.5, each loop lasts 1 second.
    pulse.SetLoops(Config->BoardOutlineAnimationLoops).SetLink(*BoardOutlineRenderer);
    _boardOutlineAnimation = pulse;
}

void GameplayProduction::OnDisable() {
    // The pulse is linked to the outline's renderer, not to this component, so disabling the
    // component has to stop it here.
    _boardOutlineAnimation.Kill();
}

void GameplayProduction::ForgetDroppedBlock(Block& block) {
    // The dropped block destroys itself; its cell must not keep pointing at it.
    const GridIndex cell = block.GetGridIndex();
    // Only a cell that still holds this very block is emptied, so another block standing there is
    // kept.
    if (Grid->GetBlockAtIndex(cell.Row, cell.Column) == &block) {
        Grid->AddToGrid(cell.Row, cell.Column, nullptr);
    }
}

// Empties one cell and needs Grid to be set, which TilesPlaced checks. Where a cleared row and
// column cross, the second visit finds the cell empty and returns. The position is read before
// Destroy, and effectPosition keeps its value when the cell is empty or not a middle one.
void GameplayProduction::ClearCell(int row, int col, engine::Vec3& effectPosition, bool middle) {
    Block* block = Grid->GetBlockAtIndex(row, col);
    if (block == nullptr) {
        return;
    }
    if (middle) {
        effectPosition = block->GetPosition();
    }
    GetWorld().Destroy(block->GetNode());
    Grid->AddToGrid(row, col, nullptr);
}

void GameplayProduction::TilesPlaced(std::vector<int> rows, std::vector<int> columns,
                                     std::pair<int, int> scores) {
    const auto [points, comboCount] = scores;
    // Stays at the origin when no middle block is met. Otherwise the last one met sets it, so a
    // column's middle block replaces a row's. With 5 columns, a row's middle is column 5 / 2 = 2.
    engine::Vec3 effectPosition{};
    if (Grid != nullptr) {
        for (const int row : rows) {
            // The row's range test sits in the loop condition, so an index outside the board runs
            // no step and never reaches the grid.
            for (int col = 0; row >= 0 && row < Constants::Rows && col < Constants::Columns; ++col) {
                ClearCell(row, col, effectPosition, col == Constants::Columns / 2);
            }
        }
        for (const int col : columns) {
            for (int row = 0; col >= 0 && col < Constants::Columns && row < Constants::Rows; ++row) {
                ClearCell(row, col, effectPosition, row == Constants::Rows / 2);
            }
        }
    }
    if (rows.empty() && columns.empty()) {
        CameraShaker::BlockPlaced();
    } else {
        ComboStreakFactory::LinesCleared(effectPosition, comboCount, points);
        CameraShaker::Merged();
        if (Sounds != nullptr) {
            Sounds->PlayMergeSound(comboCount);
        }
    }
    // Raised whether or not lines were cleared, and after the grid was updated, so listeners
    // already find the cleared cells empty.
    TilePlacedEvent().Invoke(comboCount);
}

} // namespace tenfold
