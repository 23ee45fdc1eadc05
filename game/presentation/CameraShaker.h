#pragma once

namespace engine {
class World;
} // namespace engine

namespace tenfold {

// The run's entry to the scene's two camera shakes. Each shaker is found on first use (and again after it
// was destroyed) in the bound world.
class CameraShaker {
public:
    static void Bind(engine::World* world);
    // Position shake: hammer strikes and cleared lines.
    static void Merged();
    // Scale shake: a block's upgrade and the board-clear sweep.
    static void BlockPlaced();
};

} // namespace tenfold
