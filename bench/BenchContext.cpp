// The benchmarks run the game's code outside the game program, so this program makes the run's game
// context itself, once, before any benchmark.
#include "game/core/GameContext.h"

namespace {

const tenfold::GameContext BENCH_CONTEXT;

} // namespace
