#pragma once

#include <cstdint>

namespace engine {
class World;
} // namespace engine

namespace tenfold {

class MergeAnimationConfig;

// The world the run's effect pools make their instances in, and the shared block timing. Binding again
// (another world, or the same one after a reset) makes every pool drop what it held.
class EffectsContext {
public:
    static void Bind(engine::World* world, const MergeAnimationConfig* config);
    static engine::World* World();
    static const MergeAnimationConfig* Config();
    // Changes with every Bind, so pools can tell that their instances belong to an earlier binding.
    static uint64_t Binding();
};

} // namespace tenfold
