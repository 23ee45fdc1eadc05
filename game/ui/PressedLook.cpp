/*
 * Polls the button and rescales its face only when the pressed state changes.
 */
#include "game/ui/PressedLook.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/config/Look.h"

namespace tenfold {

void PressedLook::Update() {
    const bool pressed = Button != nullptr && Button->IsPressed() && Button->IsInteractable();
    if (pressed != _shown) {
        Show(pressed);
    }
}

void PressedLook::OnDisable() {
    // Update no longer runs while disabled, so a face left shrunk would stay that way.
    Show(false);
}

void PressedLook::Show(bool pressed) {
    _shown = pressed;
    if (Face == nullptr) {
        return;
    }
    const float scale = pressed ? Look::Motion::PRESS_SCALE : 1.f;
    Face->LocalScale = {scale, scale, 1.f};
}

} // namespace tenfold
