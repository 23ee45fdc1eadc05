#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Image;
}

namespace tenfold {

// Shows a radial fill of a ring as up to four quarter-turn pieces, following a source image's fill amount
// and tint each frame: one fan over the whole turn goes missing in SDL's software geometry path once it
// passes three corners of its box. The source itself is not drawn (keep its node inactive); what tweens
// its fill, as the revive countdown does, needs no change.
class ArcFill : public engine::Component {
public:
    static constexpr float PIECE = 0.25f;

    engine::Image* Source = nullptr;
    // Rings of the source's size, clockwise in order, each turned a quarter further.
    std::vector<engine::Image*> Pieces;

    void Apply();

protected:
    void Update() override { Apply(); }
};

} // namespace tenfold
