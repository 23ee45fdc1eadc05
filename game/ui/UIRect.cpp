/*
 * Converts between a node's local position, whose y grows downward, and an anchored position whose
 * y points up.
 */
#include "game/ui/UIRect.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace tenfold {

engine::Vec2 UIRect::AnchoredPosition() const {
    const engine::Vec3 local = GetNode().LocalPosition;
    return {local.x, -local.y};
}

void UIRect::SetAnchoredPosition(engine::Vec2 position) {
    engine::Node& node = GetNode();
    node.LocalPosition.x = position.x;
    node.LocalPosition.y = -position.y;
}

void UIRect::SetAnchoredY(float y) {
    GetNode().LocalPosition.y = -y;
}

engine::Tween UIRect::MoveAnchoredY(float y, float duration) {
    engine::Node& node = GetNode();
    engine::Node* target = &node;
    // Getter and setter both negate y, so the tween runs in anchored units: a move to -60 ends at
    // local y 60. The link matters because the lambdas hold a raw node pointer.
    return engine::Tweens::To<float>(
               node.GetWorld().Tweens(), [target] { return -target->LocalPosition.y; },
               [target](float value) { target->LocalPosition.y = -value; }, y, duration)
        .SetLink(node);
}

engine::Vec3 UIRect::BoardPointOf(const engine::Node& canvasNode) {
    const engine::Vec3 canvas = canvasNode.WorldPosition();
    return canvasNode.GetWorld().GetCamera().CanvasToWorld({canvas.x, canvas.y});
}

} // namespace tenfold
