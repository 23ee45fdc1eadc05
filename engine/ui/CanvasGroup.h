#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Fades and blocks a whole canvas subtree at once.
class CanvasGroup : public Component {
public:
    float Alpha = 1.f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

} // namespace engine
