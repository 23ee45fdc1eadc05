#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace tenfold {

class MergeAnimationConfig;

// The glow that runs along a merging chain ahead of the blocks. Pooled, without a container.
class MergeTrailParticle : public engine::Component {
public:
    // Lifted above the board and onto the cells' centres.
    static constexpr engine::Vec3 POINT_SHIFT{0.5f, 0.5f, 10.f};

    const MergeAnimationConfig* Config = nullptr;

    // Shifts every point of `trailPositions` in place by POINT_SHIFT (the caller moves its blocks along
    // the shifted points) and runs a trail through them at TrailStep per point. The trail shows its
    // template's colours; `blockColor` is accepted for callers that pass it. Returns TrailStep.
    static float Create(std::vector<engine::Vec3>& trailPositions, engine::Color blockColor);

protected:
    void OnDisable() override;

private:
    void Run(const std::vector<engine::Vec3>& points);
    void Finish();

    engine::Tween _trailAnimation;
};

} // namespace tenfold
