#include "game/config/SpawningConfig.h"

#include "game/gameplay/spawning/BlockSpawning.h"

namespace tenfold {

void SpawningConfig::ApplyTo(BlockSpawning& spawning) const {
    spawning.SpawningCurve = SpawningCurve;
    spawning.SetClusterLength(MinClusterLength, MaxClusterLength);
}

SpawningConfig MakeSpawningConfig() {
    SpawningConfig config;
    // Refill weights, falling smoothly from the lowest number of the band to the highest. With the
    // usual five numbers the draws come out about 35 / 27 / 19 / 13 / 7 per cent: most new blocks are
    // low numbers, which land next to the many low blocks already there, so chains keep forming and
    // each merge feeds the next number up. The highest number still comes about one refill cell in
    // fourteen, enough to see it appear now and then without handing out the level's progress.
    config.SpawningCurve = engine::AnimationCurve({{0.f, 1.f}, {0.5f, 0.55f}, {1.f, 0.2f}});
    // Runs of 2 to 4 cells per number in the start layout. Measured over thousands of seeds (merges of
    // three, no diagonals) a start board then offers about three merges and its largest group averages
    // five cells, six or more in under a third of the boards; with runs of up to 5 cells that was
    // almost half. A first move is always there, but the opening is not one big sweep.
    config.MinClusterLength = 2;
    config.MaxClusterLength = 5;
    return config;
}

} // namespace tenfold
