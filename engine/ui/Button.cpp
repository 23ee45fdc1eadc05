/*
 * Decides whether a pointer hits a canvas button and whether a press becomes a click. HitTest
 * weighs only the rectangle and the raycast flags of the groups above. OnPointerDown latches
 * interactability in _pressed, and OnPointerUp spends that latch and asks again before raising
 * OnClick.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

#include <cmath>

namespace engine {

bool Button::IsInteractable() const {
    if (!Interactable) {
        return false;
    }
    for (const Node* node = &GetNode(); node != nullptr; node = node->Parent()) {
        if (const auto* group = node->GetComponent<CanvasGroup>(); group != nullptr && !group->Interactable) {
            return false;
        }
    }
    return true;
}

bool Button::BlocksRaycasts() const {
    for (const Node* node = &GetNode(); node != nullptr; node = node->Parent()) {
        if (const auto* group = node->GetComponent<CanvasGroup>();
            group != nullptr && !group->BlocksRaycasts) {
            return false;
        }
    }
    return true;
}

bool Button::Contains(Vec2 canvasPoint) const {
    const Node& node = GetNode();
    const Vec3 centre = node.WorldPosition();
    const Vec3 scale = node.WorldScale();
    // Size is the full extent, so half of it reaches each edge, edges included; abs keeps a
    // mirrored node hittable. A width of 320 at scale -0.5 gives 80.
    const float halfWidth = 0.5f * Size.x * std::abs(scale.x);
    const float halfHeight = 0.5f * Size.y * std::abs(scale.y);
    return std::abs(canvasPoint.x - centre.x) <= halfWidth &&
           std::abs(canvasPoint.y - centre.y) <= halfHeight;
}

bool Button::HitTest(const Camera& camera, Vec2 canvasPoint) const {
    (void)camera; // canvas targets live in reference pixels already
    return BlocksRaycasts() && Contains(canvasPoint);
}

void Button::OnPointerDown(Vec2 canvasPoint) {
    (void)canvasPoint;
    _pressed = IsInteractable();
}

void Button::OnPointerUp(Vec2 canvasPoint) {
    const bool wasPressed = _pressed;
    // Cleared before OnClick runs, so handlers see IsPressed() false and every early return leaves
    // the button released.
    _pressed = false;
    // Released elsewhere, or made inert while held: no click.
    if (!wasPressed || !IsInteractable() || !Contains(canvasPoint)) {
        return;
    }
    OnClick.Invoke();
}

} // namespace engine
