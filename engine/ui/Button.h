#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/input/PointerTarget.h"

#include <cstdint>

namespace engine {

// A canvas button: a rectangle of Size reference pixels centred on its node's world position (canvas
// nodes are laid out in reference pixels). A press that starts and ends on it while it is interactable
// raises OnClick. CanvasGroups above it take part: a group that is not interactable makes the button
// inert, one that does not block raycasts lets the pointer through to what lies beneath.
class Button : public PointerTarget {
public:
    // Above every world object, whatever their drawing order.
    static constexpr int64_t UI_PICK_ORDER = int64_t{1} << 40;

    Vec2 Size{320.f, 120.f};
    bool Interactable = true;
    // Among overlapping canvas targets, the larger one is on top.
    int SortingOrder = 0;
    Event<> OnClick;

    // Its own flag and every CanvasGroup on its node and above.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    bool HitTest(const Camera& camera, Vec2 canvasPoint) const override;
    int64_t PickOrder() const override { return UI_PICK_ORDER + SortingOrder; }
    void OnPointerDown(Vec2 canvasPoint) override;
    void OnPointerUp(Vec2 canvasPoint) override;

protected:
    void OnDisable() override { _pressed = false; }

private:
    bool Contains(Vec2 canvasPoint) const;
    bool BlocksRaycasts() const;

    bool _pressed = false;
};

} // namespace engine
