#pragma once

#include "engine/core/Vector.h"
#include "engine/ui/ModalFrame.h"

namespace tenfold {

// The look's modal frame (game/config/Look.h): the scrim over the whole canvas, an opaque card with the
// card radius and the card shadow.
class ModalLook {
public:
    // For a modal whose node sits at `origin` on the canvas, with its card of `cardSize` centred at
    // `cardCentre` (both canvas pixels). The scrim takes the presses that miss buttons ranked above
    // `scrimOrder`.
    static engine::ModalFrameLayout Layout(engine::Vec3 origin, engine::Vec3 cardCentre,
                                           engine::Vec2 cardSize, int scrimOrder);
};

} // namespace tenfold
