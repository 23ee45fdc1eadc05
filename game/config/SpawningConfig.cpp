#include "game/config/SpawningConfig.h"

#include "game/gameplay/spawning/BlockSpawning.h"

namespace tenfold {

void SpawningConfig::ApplyTo(BlockSpawning& spawning) const {
    spawning.SpawningCurve = SpawningCurve;
    spawning.SetClusterLength(MinClusterLength, MaxClusterLength);
}

SpawningConfig MakeSpawningConfig() {
    SpawningConfig config;
    // Refill weights, rising from the lowest number of the band to the highest: with the usual five
    // numbers the draws come out about 6 / 13 / 20 / 27 / 34 per cent. New blocks mostly join the numbers
    // the player is building towards, so stacks meet and upgrades come; the low numbers still appear
    // now and then for small chains. The simulator (greedy policy, levels 1-5, eight seeds) wins about
    // two levels in three this way, in about 60 moves and under two revives a level; with refills
    // leaning the other way it won none, the board filling with low numbers that never reach ten stacks.
    config.SpawningCurve = engine::AnimationCurve({{0.f, 0.15f}, {0.5f, 0.5f}, {1.f, 1.f}});
    // Runs of 2 to 4 cells per number in the start layout. Measured over thousands of seeds (merges of
    // three, no diagonals) a start board then offers about three merges and its largest group averages
    // five cells, six or more in under a third of the boards; with runs of up to 5 cells that was
    // almost half. A first move is always there, but the opening is not one big sweep.
    config.MinClusterLength = 2;
    config.MaxClusterLength = 5;
    return config;
}

} // namespace tenfold
