#pragma once

#include "engine/core/Vector.h"

namespace tenfold {

// What the board and the rules tell the presentation as it happens (a block lands, a chain grows), so
// they need not know who shows it. The presentation implements it; the composition root registers it.
class IGameplayFeedback {
public:
    virtual ~IGameplayFeedback() = default;
    // A block settled in its cell with a thud (the camera shakes).
    virtual void BlockPlaced() = 0;
    // The chain's fill bar: the chain's stack sum in its glow colour; 0 empties it.
    virtual void ShowComboFill(float value, engine::Color color) = 0;
    // The preview of what the chain would make, at the chain's last block.
    virtual void ShowNumberPreview(engine::Vec3 position, int count) = 0;
    virtual void HideNumberPreview() = 0;
    // A touch on the board, in canvas pixels.
    virtual void TouchFeedback(engine::Vec2 canvasPosition) = 0;
};

} // namespace tenfold
