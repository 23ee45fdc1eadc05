#include "game/ui/ModalLook.h"

#include "engine/render/Camera.h"
#include "game/config/Look.h"

namespace tenfold {

engine::ModalFrameSpec ModalLook::Spec(engine::Vec3 origin, engine::Vec3 cardCentre, engine::Vec2 cardSize,
                                       int scrimOrder) {
    constexpr engine::Vec3 SCREEN_CENTRE{0.5f * engine::Camera::CANVAS_WIDTH,
                                         0.5f * engine::Camera::CANVAS_HEIGHT, 0.f};
    engine::ModalFrameSpec spec;
    spec.ScreenCentre = SCREEN_CENTRE - origin;
    spec.Screen = {engine::Camera::CANVAS_WIDTH, engine::Camera::CANVAS_HEIGHT};
    spec.CardCentre = cardCentre - origin;
    spec.CardSize = cardSize;
    spec.CornerRadius = Look::Radius::CARD;
    spec.Scrim = Look::Palette::SCRIM;
    spec.Card = Look::Palette::SURFACE;
    spec.Shadow = Look::Palette::SHADOW;
    spec.ShadowOffsetY = Look::Shadow::CARD_OFFSET_Y;
    spec.ShadowBlur = Look::Shadow::CARD_BLUR;
    spec.ScrimSortingOrder = scrimOrder;
    return spec;
}

} // namespace tenfold
