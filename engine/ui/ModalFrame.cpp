/*
 * Assembles a modal's backdrop and card, and records the pieces in a ModalFrame component on the
 * modal's node. Creation order matters because siblings draw in tree order: the scrim comes before
 * the card, and the shadow before the panel.
 */
#include "engine/ui/ModalFrame.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"

namespace engine {

ModalFrame& ModalFrame::Build(Node& modal, const ModalFrameLayout& layout) {
    auto& frame = modal.AddComponent<ModalFrame>();
    Image& scrim = AddUiImage(modal, "Scrim", layout.ScreenCentre, layout.Screen, layout.Scrim);
    frame.ScrimImage = &scrim;
    if (layout.ScrimTakesInput) {
        auto& blocker = scrim.GetNode().AddComponent<Button>();
        blocker.Size = layout.Screen;
        blocker.SortingOrder = layout.ScrimSortingOrder;
        frame.Scrim = &blocker;
    }

    Node& card = AddUiNode(modal, "Card", layout.CardCentre);
    frame.Card = &card;
    if (layout.ShadowBlur > 0.f || layout.ShadowOffsetY != 0.f) {
        Image& shadow =
            AddUiImage(card, "Shadow", {0.f, layout.ShadowOffsetY, 0.f}, layout.CardSize, layout.Shadow);
        shadow.Shape = SpriteShape::Shadow;
        shadow.CornerRadius = layout.CornerRadius;
        shadow.ShadowBlur = layout.ShadowBlur;
        frame.Shadow = &shadow;
    }
    // The panel sits at the card's origin, where DefaultTextBox looks for the image behind a text.
    // A shadow with no offset is found first, but has the same size and gives the same box.
    Image& panel = AddUiImage(card, "Panel", {}, layout.CardSize, layout.Card);
    panel.Shape = layout.CornerRadius > 0.f ? SpriteShape::RoundedRect : SpriteShape::Rect;
    panel.CornerRadius = layout.CornerRadius;
    frame.Panel = &panel;
    return frame;
}

} // namespace engine
