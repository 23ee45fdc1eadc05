#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
struct ObjectTemplate;
}

namespace tenfold {

class Block;
class BlockColorConfig;
class BoostersPropeller;
class GameplaySounds;
class GridSystem;

// The presentations of the boosters, run by the production sequencer for the game loop: propellers,
// the hammer, the swap and the piggy bank. Each empties the board cells of the blocks it consumed.
class BoostersProduction : public engine::Component {
public:
    static constexpr float PIGGY_STACK_STEP = 0.06f;
    static constexpr float PIGGY_WAIT_BEFORE_UPGRADE = 1.f;
    static constexpr float PROPELLER_SPAWN_SCALE = 0.7f;
    // Where the praise and the points of a booster show.
    static constexpr engine::Vec3 AFFIRMATION_POSITION{0.f, 0.f, 10.f};

    // The propeller object template (its node carries a BoostersPropeller).
    const engine::ObjectTemplate* BoostersPropeller = nullptr;
    GridSystem* Grid = nullptr;
    tenfold::GameplaySounds* GameplaySounds = nullptr;
    const tenfold::BlockColorConfig* BlockColorConfig = nullptr;

    engine::Routine BoosterMerged(std::vector<Block*> blocksToDestroy, engine::Vec3 scorePosition, int score);
    engine::Routine HammerMerged(std::vector<Block*> blocksToDestroy, engine::Vec3 scorePosition, int score);
    engine::Routine SwapUsed(std::vector<Block*> blocksToSwap);
    engine::Routine PiggyBankMerge(std::vector<Block*> blocksToDestroy, engine::Vec3 scorePosition,
                                   int score);

    void ClearMergedBlocks(const std::vector<Block*>& blocksToDestroy);
    // A new propeller under this node, at the template's start position; null when no template is wired.
    tenfold::BoostersPropeller* SpawnPropeller();
    // The block's own destruction effect (it hides); a block without a merge mover just deactivates.
    static void PlayDestroyEffect(Block& block);
};

} // namespace tenfold
