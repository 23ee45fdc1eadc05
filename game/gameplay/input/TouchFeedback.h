#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <optional>

namespace tenfold {

// Tap sparkles: in a frame where touches began, each gets a particle at its canvas position, unless the
// last particles were made no more than Threshold game seconds ago.
class TouchFeedback : public engine::Component {
public:
    float Threshold = 1.f;

protected:
    void Update() override;
    virtual void SpawnParticle(engine::Vec2 canvasPosition);

private:
    // Empty until the first sparkle, so the first tap always gets one.
    std::optional<double> _lastParticleTime;
};

} // namespace tenfold
