#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Button;
class Image;
class Node;

// What a modal's frame looks like and where it sits. Positions are in the local space of the node the
// frame is built on (canvas reference pixels); the scrim covers Screen, the card is drawn at CardCentre.
struct ModalFrameLayout {
    Vec3 ScreenCentre;
    Vec2 Screen{100.f, 100.f};
    Vec3 CardCentre;
    Vec2 CardSize{100.f, 100.f};
    float CornerRadius = 0.f;
    Color Scrim = Color(0.f, 0.f, 0.f, 0.7f);
    Color Card = Color::White();
    Color Shadow = Color(0.f, 0.f, 0.f, 0.4f);
    float ShadowOffsetY = 0.f;
    float ShadowBlur = 0.f;
    // The scrim is a button with nothing to do: every press that misses the modal's own buttons ends on
    // it, so nothing behind the modal (board, HUD) sees it. The modal's buttons must rank above it.
    bool ScrimTakesInput = true;
    int ScrimSortingOrder = 0;
};

// One frame for every modal: a scrim over the whole canvas that dims and (by default) takes the input,
// and an opaque rounded card with a soft shadow under it. Built as the first children of the modal's
// node, so whatever the modal adds afterwards draws on top; the modal puts its content on Card.
class ModalFrame : public Component {
public:
    Node* Card = nullptr;
    Image* ScrimImage = nullptr;
    // Null when the scrim does not take the input.
    Button* Scrim = nullptr;
    Image* Shadow = nullptr;
    Image* Panel = nullptr;

    static ModalFrame& Build(Node& modal, const ModalFrameLayout& layout);
};

} // namespace engine
