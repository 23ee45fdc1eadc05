#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
}

namespace tenfold {

// A canvas rectangle laid out from an anchor point: its parent node stands at the anchor (in canvas
// pixels) and the anchored position counts from there with y pointing up, as layout tools count it.
// So a header anchored at the top edge with anchored y -60 sits 60 px below the edge, and one at +400 is
// out of view above the screen. The node's own position is the rectangle's pivot.
class UIRect : public engine::Component {
public:
    engine::Vec2 Size{100.f, 100.f};

    engine::Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(engine::Vec2 position);
    float AnchoredY() const { return AnchoredPosition().y; }
    void SetAnchoredY(float y);

    // Moves the anchored y (only) over the duration, with the tween library's default ease; dies with
    // the node.
    engine::Tween MoveAnchoredY(float y, float duration);

    // The board-world point under a canvas node (canvas nodes are laid out in canvas pixels), for effects
    // that fly from the board to the HUD.
    static engine::Vec3 BoardPointOf(const engine::Node& canvasNode);
};

} // namespace tenfold
