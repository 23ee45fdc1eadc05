#pragma once

#include "engine/core/WeakRef.h"

namespace engine {
class World;
class PositionShaker;
class ScaleShaker;
} // namespace engine

namespace tenfold {

// Process-wide entry to the scene's two camera shakes. Each shaker is found on first use (and again after
// it was destroyed) in the bound world.
class CameraShaker {
public:
    static void Bind(engine::World* world);
    // Position shake: hammer strikes and cleared lines.
    static void Merged();
    // Scale shake: a block's upgrade and the board-clear sweep.
    static void BlockPlaced();

private:
    static engine::World* _world;
    static engine::WeakRef<engine::PositionShaker> _positionShaker;
    static engine::WeakRef<engine::ScaleShaker> _scaleShaker;
};

} // namespace tenfold
