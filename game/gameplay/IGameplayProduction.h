#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "game/gameplay/BoardAnimationType.h"

#include <functional>
#include <vector>

namespace tenfold {

class Block;

// How the game loop shows anything on the board, without knowing who draws it: board sweeps, chain
// merges, booster merges and the level-complete cascade. Every timed operation is a routine the loop
// awaits before its next step.
class IGameplayProduction {
public:
    virtual ~IGameplayProduction() = default;

    virtual engine::Routine PlayBlockFillAnimation(BoardAnimationType index) = 0;
    // Flies every block into finalBlock along path, adds their stacks to it and empties their cells.
    virtual engine::Routine BlockMerged(std::vector<Block*> blocksToDestroy, std::vector<engine::Vec3> path,
                                        engine::Vec3 scorePosition, int score, Block* finalBlock,
                                        int selectedStackCount) = 0;
    virtual engine::Routine BoosterMerged(std::vector<Block*> blocksToDestroy, engine::Vec3 scorePosition,
                                          int score) = 0;
    virtual engine::Routine HammerMerged(std::vector<Block*> blocksToDestroy, engine::Vec3 scorePosition,
                                         int score) = 0;
    virtual engine::Routine PiggyBankMerge(std::vector<Block*> blocksToDestroy, engine::Vec3 scorePosition,
                                           int score) = 0;
    virtual engine::Routine SwapUsed(std::vector<Block*> blocksToSwap) = 0;
    virtual engine::Routine LevelComplete(engine::Vec3 scorePosition,
                                          std::function<void()> scoreAdditionCallback) = 0;
    virtual void ShowNoSpaceBanner() = 0;
    virtual void Cleanup() = 0;
};

} // namespace tenfold
