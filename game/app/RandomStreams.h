#pragma once

namespace tenfold {

// The names of the run's random streams (engine::RandomService). A stream's draws follow from the run
// seed and its name alone: renaming one changes its draws, adding one changes no other.
struct RandomStreams {
    // Numbers of the blocks that refill emptied cells.
    static constexpr const char* SPAWNING = "spawning";
    // The extra stack a new block may get.
    static constexpr const char* STACKS = "stacks";
    // The shared list shuffle (the order of the level-complete cascade).
    static constexpr const char* SHUFFLE = "shuffle";
    // Particle bursts and the bows of flying score particles.
    static constexpr const char* EFFECTS = "effects";
    // Whether a demo network load fills.
    static constexpr const char* DEMO_ADS = "demo-ads";
};

} // namespace tenfold
