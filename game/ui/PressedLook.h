#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Node;
} // namespace engine

namespace tenfold {

// The pressed state of a drawn button: while the finger is down on it, its face shrinks a little, so a
// press is seen before it is released.
class PressedLook : public engine::Component {
public:
    engine::Button* Button = nullptr;
    // What shrinks: the face and what is on it, not the button's hit area.
    engine::Node* Face = nullptr;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Show(bool pressed);

    bool _shown = false;
};

} // namespace tenfold
