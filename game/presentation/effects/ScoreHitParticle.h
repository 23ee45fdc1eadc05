#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace tenfold {

// The burst where a merge particle reaches the milestone track. Pooled under "ScoreHitParticlesParent".
class ScoreHitParticle : public engine::Component {
public:
    static constexpr float Z = 100.f;

    // How long a burst stays shown before it goes back to the pool.
    float WaitDuration = 0.5f;

    // Shows a burst at (x, y) of `position`, in front of the HUD.
    static void Create(engine::Vec3 position);

private:
    void Release();
};

} // namespace tenfold
