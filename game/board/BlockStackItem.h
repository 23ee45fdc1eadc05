#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace tenfold {

class MergeAnimationConfig;

// One stack pip on a block's face: a child of the face's pip column, spaced Constants::StackOffsetY apart
// in the column's local units.
class BlockStackItem : public engine::Component {
public:
    // The first pip stands for a stack of 2 (a lone block shows none).
    static constexpr int FIRST_INDEX = 2;
    engine::SpriteRenderer* SpriteRenderer = nullptr;
    const MergeAnimationConfig* Config = nullptr;

    // Places the pip for stack count `index` (FIRST_INDEX = the lowest pip), drawn from baseSortingOrder up.
    void Init(int index, int baseSortingOrder);
    void UpdateSortingOrder(int index, int baseSortingOrder);
    // Shrinks the bubble away; returns how long to wait before hiding the next one.
    float Hide(bool lastItem);

protected:
    void OnDestroy() override;
};

} // namespace tenfold
