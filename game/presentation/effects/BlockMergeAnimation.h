#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/board/BlockStyleInfo.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
} // namespace engine

namespace tenfold {

class MergeAnimationConfig;

// A block's flight along the chain into the final block when a chain merges.
class BlockMergeAnimation : public engine::Component {
public:
    const MergeAnimationConfig* Config = nullptr;

    // Follows the points of `destination` after the block's own (`index`), z flattened to 0, at
    // MoveDuration per point; on arrival the block's object is deactivated, then `callback` runs.
    // Returns how long the caller waits before starting the next block (NextMoveWait).
    float Move(std::vector<engine::Vec3> destination, int index, std::function<void()> callback);
    // Boosters clear the block at once.
    void PropellerMerge();

    const BlockStyleInfo& GetStyleInfo(int index) const;
    // The collect time: CollectWait plus two collect steps.
    float WaitTime() const;
    // Speed factor by distance travelled: 0 below 1.1, 1 below 2, else 1.6.
    static float GetDeltaMultiplier(float distance);

private:
    void Arrive(const std::function<void()>& callback);

    engine::Sequence _moveSequence;
};

// Adds the merge animation to a block's object and wires it into the node's Block (when it has one).
BlockMergeAnimation& AttachMergeAnimation(engine::Node& blockNode, const MergeAnimationConfig* config);

} // namespace tenfold
