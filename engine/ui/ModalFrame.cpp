#include "engine/ui/ModalFrame.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"

namespace engine {

ModalFrame& ModalFrame::Build(Node& modal, const ModalFrameSpec& spec) {
    auto& frame = modal.AddComponent<ModalFrame>();
    Image& scrim = AddUiImage(modal, "Scrim", spec.ScreenCentre, spec.Screen, spec.Scrim);
    frame.ScrimImage = &scrim;
    if (spec.ScrimTakesInput) {
        auto& blocker = scrim.GetNode().AddComponent<Button>();
        blocker.Size = spec.Screen;
        blocker.SortingOrder = spec.ScrimSortingOrder;
        frame.Scrim = &blocker;
    }

    Node& card = AddUiNode(modal, "Card", spec.CardCentre);
    frame.Card = &card;
    if (spec.ShadowBlur > 0.f || spec.ShadowOffsetY != 0.f) {
        Image& shadow =
            AddUiImage(card, "Shadow", {0.f, spec.ShadowOffsetY, 0.f}, spec.CardSize, spec.Shadow);
        shadow.Shape = SpriteShape::Shadow;
        shadow.CornerRadius = spec.CornerRadius;
        shadow.ShadowBlur = spec.ShadowBlur;
        frame.Shadow = &shadow;
    }
    Image& panel = AddUiImage(card, "Panel", {}, spec.CardSize, spec.Card);
    panel.Shape = spec.CornerRadius > 0.f ? SpriteShape::RoundedRect : SpriteShape::Rect;
    panel.CornerRadius = spec.CornerRadius;
    frame.Panel = &panel;
    return frame;
}

} // namespace engine
