#pragma once

#include "game/core/IGameplayFeedback.h"

namespace tenfold {

// The presentation's answer to what the board and the rules report: camera shakes, the fill bar, the
// number preview and the touch particle.
class PresentationFeedback final : public IGameplayFeedback {
public:
    void BlockPlaced() override;
    void ShowComboFill(float value, engine::Color color) override;
    void ShowNumberPreview(engine::Vec3 position, int count) override;
    void HideNumberPreview() override;
    void TouchFeedback(engine::Vec2 canvasPosition) override;
};

} // namespace tenfold
