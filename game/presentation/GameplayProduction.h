#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/gameplay/IGameplayProduction.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {
class RandomGenerator;
class SpriteRenderer;
} // namespace engine

namespace tenfold {

class Block;
class BlockColorConfig;
class BoostersProduction;
class GameplayProductionConfig;
class GameplaySounds;
class GridSystem;
class MergeAnimationConfig;
class NoSpaceLeftBanner;

// The one way the game loop shows anything on the board: board sweeps, chain merges, booster merges and
// the level-complete cascade. Every timed operation is a routine the loop awaits before its next step.
// It keeps no gameplay state; the board, the blocks and the score belong to others.
class GameplayProduction : public engine::Component, public IGameplayProduction {
public:
    // The run's, so the HUD can listen without knowing the production of the running level.
    static engine::Event<int>& TilePlacedEvent();   // combo count
    static engine::Event<int>& BlocksMergedEvent(); // blocks merged, raised when the score particle lands

    GridSystem* Grid = nullptr;
    const tenfold::BlockColorConfig* BlockColorConfig = nullptr;
    engine::SpriteRenderer* BoardOutlineRenderer = nullptr;
    GameplaySounds* Sounds = nullptr;
    const GameplayProductionConfig* Config = nullptr;
    const tenfold::MergeAnimationConfig* MergeAnimationConfig = nullptr;
    tenfold::BoostersProduction* BoostersProduction = nullptr;
    // The run's shuffle stream: the order of the level-complete cascade. Unset, the board order is kept.
    engine::RandomGenerator* ShuffleRandom = nullptr;

    engine::Routine PlayBlockFillAnimation(BoardAnimationType index) override;
    engine::Routine BlockMerged(std::vector<Block*> blocksToDestroy, std::vector<engine::Vec3> path,
                                engine::Vec3 scorePosition, int score, Block* finalBlock,
                                int selectedStackCount) override;
    engine::Routine BoosterMerged(std::vector<Block*> blocksToDestroy, engine::Vec3 scorePosition,
                                  int score) override;
    engine::Routine HammerMerged(std::vector<Block*> blocksToDestroy, engine::Vec3 scorePosition,
                                 int score) override;
    engine::Routine PiggyBankMerge(std::vector<Block*> blocksToDestroy, engine::Vec3 scorePosition,
                                   int score) override;
    engine::Routine SwapUsed(std::vector<Block*> blocksToSwap) override;
    engine::Routine LevelComplete(engine::Vec3 scorePosition,
                                  std::function<void()> scoreAdditionCallback) override;

    void ShowNoSpaceBanner() override;
    void Cleanup() override;
    void PlayDangerAnimation();
    void TilesPlaced(std::vector<int> rows, std::vector<int> columns, std::pair<int, int> scores);

    // Gap before the i-th particle of the level-complete cascade.
    float GetWaitDuration(int index) const;

    // The banner shown now, null when none is live.
    NoSpaceLeftBanner* ShownBanner() const { return _noSpaceBanner.Get(); }
    bool IsDangerAnimationRunning() const { return _boardOutlineAnimation.IsActive(); }

    // Particle style offset for a chain merge of n blocks: longer chains fly a brighter style.
    static int MergeStyleOffset(int blocksCount);

protected:
    void OnDisable() override;

private:
    void HideBanner();
    void ForgetDroppedBlock(Block& block);
    void ClearCell(int row, int col, engine::Vec3& effectPosition, bool middle);

    engine::WeakRef<NoSpaceLeftBanner> _noSpaceBanner;
    engine::Sequence _boardOutlineAnimation;
};

} // namespace tenfold
