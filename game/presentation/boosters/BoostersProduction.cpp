/*
 * Runs the booster presentations as routines that spread over several frames. Each routine first
 * turns its blocks into weak references, since a block may be destroyed while the routine waits,
 * and resolves them again afterwards. The propeller, hammer and piggy bank routines play their
 * animation, show the praise, empty board cells and finally report the score to
 * ComboStreakFactory. The swap only exchanges two blocks, with no praise or score. Without usable
 * blocks a routine ends early, before any sound or board change.
 */
#include "game/presentation/boosters/BoostersProduction.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/board/Block.h"
#include "game/board/BlockColorConfig.h"
#include "game/board/GridSystem.h"
#include "game/core/Constants.h"
#include "game/presentation/affirmations/ComboStreakFactory.h"
#include "game/presentation/affirmations/ScoreAffirmations.h"
#include "game/presentation/boosters/BoostersPropeller.h"
#include "game/presentation/boosters/HammerAnimation.h"
#include "game/presentation/effects/BlockMergeAnimation.h"
#include "game/sounds/GameplaySounds.h"

#include <algorithm>

namespace tenfold {

namespace {

using BlockRefs = std::vector<engine::WeakRef<Block>>;

// Live blocks only: a presentation runs over frames, and a block destroyed meanwhile is left alone.
BlockRefs Refs(const std::vector<Block*>& blocks) {
    // Null entries are dropped here, so the size of the result counts the real blocks.
    BlockRefs refs;
    for (Block* block : blocks) {
        if (block != nullptr) {
            refs.emplace_back(block);
        }
    }
    return refs;
}

std::vector<Block*> Live(const BlockRefs& refs) {
    std::vector<Block*> blocks;
    for (const engine::WeakRef<Block>& ref : refs) {
        if (Block* block = ref.Get()) {
            blocks.push_back(block);
        }
    }
    return blocks;
}

} // namespace

// Static because BoostersPropeller calls it too, when a propeller arrives. The block's own
// reference is tried first and the component lookup is the fallback.
void BoostersProduction::PlayDestroyEffect(Block& block) {
    BlockMergeAnimation* animation = block.MergeAnimation;
    if (animation == nullptr) {
        animation = block.GetNode().GetComponent<BlockMergeAnimation>();
    }
    if (animation != nullptr) {
        animation->PropellerMerge();
        return;
    }
    block.GetNode().SetActive(false);
}

// The cell comes from the block's own grid index, so a block must still be alive, and its index
// still current, when this runs.
void BoostersProduction::ClearMergedBlocks(const std::vector<Block*>& blocksToDestroy) {
    if (Grid == nullptr) {
        engine::Log::Error("[BoostersProduction] No grid to clear merged blocks from");
        return;
    }
    for (Block* block : blocksToDestroy) {
        if (block != nullptr) {
            const GridIndex cell = block->GetGridIndex();
            Grid->AddToGrid(cell.Row, cell.Column, nullptr);
        }
    }
}

// The member BoostersPropeller hides the class of the same name inside this class, hence the
// tenfold:: qualifiers. A copy without the component is destroyed again so that no stray node
// stays in the scene. The spawn scale of 0.7 is where the growth to 1 in Move begins.
tenfold::BoostersPropeller* BoostersProduction::SpawnPropeller() {
    if (BoostersPropeller == nullptr) {
        engine::Log::Error("[BoostersProduction] No propeller template");
        return nullptr;
    }
    engine::Node& node = engine::Instantiate(*BoostersPropeller, GetNode());
    auto* propeller = node.GetComponent<tenfold::BoostersPropeller>();
    if (propeller == nullptr) {
        engine::Log::Error("[BoostersProduction] The propeller template has no propeller");
        GetWorld().Destroy(node);
        return nullptr;
    }
    node.LocalScale = engine::Vec3::One() * PROPELLER_SPAWN_SCALE;
    node.SetActive(true);
    return propeller;
}

// Sends one propeller to each block at the same time and waits for the slowest: flights of 1.3 and
// 2.3 seconds make it wait 2.3. The blocks' destruction effects are not played here but by the
// propellers as they arrive.
engine::Routine BoostersProduction::BoosterMerged(std::vector<Block*> blocksToDestroy,
                                                  engine::Vec3 scorePosition, int score) {
    const BlockRefs blocks = Refs(blocksToDestroy);
    if (blocks.empty()) {
        co_return;
    }
    std::vector<engine::WeakRef<tenfold::BoostersPropeller>> propellers;
    float longest = 0.f;
    for (size_t i = 0; i < blocks.size(); ++i) {
        // One move sound serves the whole group, however many propellers take off.
        if (i == 0 && GameplaySounds != nullptr) {
            GameplaySounds->PlayPropellerMoveSound();
        }
        tenfold::BoostersPropeller* propeller = SpawnPropeller();
        if (propeller == nullptr) {
            continue;
        }
        longest = std::max(longest, propeller->Move(blocks[i].Get(), scorePosition));
        propellers.emplace_back(propeller);
    }
    co_await engine::Wait(longest);

    for (const auto& propeller : propellers) {
        if (propeller.IsAlive()) {
            GetWorld().Destroy(propeller.Get()->GetNode());
        }
    }
    // The praise counts the blocks present at the start, even if some were destroyed during the
    // flight; the cells are emptied only for those still alive.
    ScoreAffirmations::Create(AFFIRMATION_POSITION, static_cast<int>(blocks.size()), false);
    ClearMergedBlocks(Live(blocks));
    ComboStreakFactory::LinesCleared(AFFIRMATION_POSITION, 0, score);
}

engine::Routine BoostersProduction::HammerMerged(std::vector<Block*> blocksToDestroy,
                                                 engine::Vec3 scorePosition, int score) {
    (void)scorePosition; // the hammer's points show on the board, not as a flying particle
    const BlockRefs blocks = Refs(blocksToDestroy);
    if (blocks.empty()) {
        co_return;
    }
    // No wait has happened since the references were made, so the first block can be used without
    // a check. Its position is taken now because it may be gone once the hammer has swung.
    const engine::Vec3 destination = blocks.front().Get()->GetNode().WorldPosition();
    if (HammerAnimation* hammer = HammerAnimation::Create(GetWorld(), destination)) {
        co_await hammer->Play();
    }

    if (GameplaySounds != nullptr) {
        GameplaySounds->PlayPopUpSound();
    }
    // Resolved once after the swing, so the effects and the clearing work on the same blocks.
    const std::vector<Block*> struck = Live(blocks);
    for (Block* block : struck) {
        PlayDestroyEffect(*block);
    }
    ScoreAffirmations::Create(AFFIRMATION_POSITION, static_cast<int>(blocks.size()), false);
    ClearMergedBlocks(struck);
    ComboStreakFactory::LinesCleared(AFFIRMATION_POSITION, 0, score);
}

engine::Routine BoostersProduction::SwapUsed(std::vector<Block*> blocksToSwap) {
    const BlockRefs blocks = Refs(blocksToSwap);
    if (blocks.size() < 2) {
        engine::Log::Warning("[BoostersProduction] A swap needs two blocks");
        co_return;
    }
    Block* first = blocks[0].Get();
    Block* second = blocks[1].Get();
    // Both cells are read before either block moves, so the second gets the first's old cell
    // whatever the first move changes. With blocks at (1, 2) and (3, 4), the first goes to (3, 4)
    // and the second to (1, 2). Both cells are also emptied beforehand; emptying one later could
    // wipe out a block just placed there.
    const GridIndex firstCell = first->GetGridIndex();
    const GridIndex secondCell = second->GetGridIndex();
    if (Grid != nullptr) {
        Grid->AddToGrid(firstCell.Row, firstCell.Column, nullptr);
        Grid->AddToGrid(secondCell.Row, secondCell.Column, nullptr);
    }
    first->SwapBlockToNewPosition(secondCell.Row, secondCell.Column);
    const engine::Tween secondMove = second->SwapBlockToNewPosition(firstCell.Row, firstCell.Column);
    co_await secondMove;
}

engine::Routine BoostersProduction::PiggyBankMerge(std::vector<Block*> blocksToDestroy,
                                                   engine::Vec3 scorePosition, int score) {
    (void)scorePosition; // the filled block stays on the board; nothing flies to the score
    const BlockRefs blocks = Refs(blocksToDestroy);
    if (blocks.empty()) {
        co_return;
    }
    if (GameplaySounds != nullptr) {
        GameplaySounds->PlayPopUpSound();
    }
    const engine::WeakRef<Block> filled = blocks.front();
    // The block is checked on every pass because it may vanish during the wait. If it needs three
    // more and each call adds one, filling takes three steps of 0.06 seconds, 0.18 in all. A block
    // that is already full skips the loop.
    while (filled.IsAlive() && filled.Get()->StackCount() < Constants::StackToMerge()) {
        filled.Get()->AnimateAddToStack(1);
        co_await engine::Wait(PIGGY_STACK_STEP);
    }
    co_await engine::Wait(PIGGY_WAIT_BEFORE_UPGRADE);

    if (Block* block = filled.Get()) {
        const int next = block->ColorIndex() + 1;
        // The clamp guards only the style lookup: a colour index of -2 gives next = -1 and the
        // style of index 0, while the upgrade still receives -1.
        const BlockStyleInfo style = BlockColorConfig != nullptr
                                         ? BlockColorConfig->GetStyleForIndex(std::max(0, next))
                                         : BlockStyleInfo{};
        co_await block->UpgradeBlockNumber(next, block->GetGridIndex(), style);
    }
    ScoreAffirmations::Create(AFFIRMATION_POSITION, 1, false);
    // The filled block stays on the board at its new number: clearing its cell too would leave a block on
    // screen that the board no longer knows. Only the others give up their cells.
    BlockRefs given(blocks.begin() + 1, blocks.end());
    ClearMergedBlocks(Live(given));
    ComboStreakFactory::LinesCleared(AFFIRMATION_POSITION, 0, score);
}

} // namespace tenfold
