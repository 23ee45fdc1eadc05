#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Node;
}

namespace tenfold {

class Block;
class BoosterAnimationConfig;
class GameplaySounds;

// One propeller of the propeller booster: it grows, flies to its block, shrinks away and takes the
// block with it, sending the block's points to the score.
class BoostersPropeller : public engine::Component {
public:
    const BoosterAnimationConfig* Config = nullptr;
    tenfold::GameplaySounds* GameplaySounds = nullptr;
    // Spun during the flight; may be null.
    engine::Node* Blades = nullptr;

    // Starts the flight; returns its total length in seconds. Scale on spawn is set by the caller.
    float Move(Block* block, engine::Vec3 scorePosition);

    bool IsFlying() const { return _flight.IsActive(); }

protected:
    void OnDisable() override;

private:
    void Reached(Block* block, engine::Vec3 scorePosition);

    engine::Sequence _flight;
};

} // namespace tenfold
