/*
 * Fills one modal frame description from the look's shared sizes and colours, turning canvas
 * positions into positions relative to the modal's node.
 */
#include "game/ui/ModalLook.h"

#include "engine/render/Camera.h"
#include "game/config/Look.h"

namespace tenfold {

engine::ModalFrameLayout ModalLook::Layout(engine::Vec3 origin, engine::Vec3 cardCentre,
                                           engine::Vec2 cardSize, int scrimOrder) {
    constexpr engine::Vec3 SCREEN_CENTRE{0.5f * engine::Camera::CANVAS_WIDTH,
                                         0.5f * engine::Camera::CANVAS_HEIGHT, 0.f};
    engine::ModalFrameLayout layout;
    // Positions become offsets from the node: with an origin at x 100, a card centred at x 300
    // gets 200, and the scrim stays centred on the canvas wherever the node sits.
    layout.ScreenCentre = SCREEN_CENTRE - origin;
    layout.Screen = {engine::Camera::CANVAS_WIDTH, engine::Camera::CANVAS_HEIGHT};
    layout.CardCentre = cardCentre - origin;
    layout.CardSize = cardSize;
    layout.CornerRadius = Look::Radius::CARD;
    layout.Scrim = Look::Palette::SCRIM;
    layout.Card = Look::Palette::SURFACE;
    layout.Shadow = Look::Palette::SHADOW;
    layout.ShadowOffsetY = Look::Shadow::CARD_OFFSET_Y;
    layout.ShadowBlur = Look::Shadow::CARD_BLUR;
    layout.ScrimSortingOrder = scrimOrder;
    return layout;
}

} // namespace tenfold
