#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace tenfold {

class MergeAnimationConfig;

// One stack bubble above a block.
class BlockStackItem : public engine::Component {
public:
    engine::SpriteRenderer* SpriteRenderer = nullptr;
    const MergeAnimationConfig* Config = nullptr;

    // Places the bubble for stack index `index` (1 = the first bubble above the block).
    void Init(int index, int baseSortingOrder);
    void UpdateSortingOrder(int index, int baseSortingOrder);
    // Shrinks the bubble away; returns how long to wait before hiding the next one.
    float Hide(bool lastItem);

protected:
    void OnDestroy() override;
};

} // namespace tenfold
