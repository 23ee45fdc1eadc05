/*
 * Places, orders, shrinks and cleans up one pip; Hide only starts the tween and returns a delay,
 * so pacing a whole column is left to the caller.
 */
#include "game/board/BlockStackItem.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/board/MergeAnimationConfig.h"
#include "game/core/Constants.h"

namespace tenfold {

void BlockStackItem::Init(int index, int baseSortingOrder) {
    engine::Node& node = GetNode();
    // Pip 2 sits one StackOffsetY above the column's origin, pip 3 two.
    node.LocalPosition.y = Constants::StackOffsetY * static_cast<float>(index - 1);
    node.LocalScale = engine::Vec3::One();
    if (SpriteRenderer != nullptr) {
        SpriteRenderer->SortingOrder = baseSortingOrder + index - FIRST_INDEX;
    }
}

void BlockStackItem::UpdateSortingOrder(int index, int baseSortingOrder) {
    if (SpriteRenderer != nullptr) {
        SpriteRenderer->SortingOrder = index + baseSortingOrder;
    }
}

float BlockStackItem::Hide(bool lastItem) {
    const float disappear = Config ? Config->StackItemDisappear : 0.12f;
    const float wait = Config ? Config->StackItemDisappearWait : 0.07f;
    const engine::Ease ease = Config ? Config->StackItemDisappearEase : engine::Ease::OutQuad;
    engine::Tweens::Scale(GetNode(), 0.f, disappear).SetEase(ease);
    // The last pip returns its full shrink time; the others return the wait, by default 0.07
    // against 0.12, so neighbouring shrinks overlap.
    return lastItem ? disappear : wait;
}

void BlockStackItem::OnDestroy() {
    // A shrink started by Hide may still be running on this node.
    GetWorld().Tweens().KillTweensOf(GetNode());
}

} // namespace tenfold
