#pragma once

#include "engine/core/Vector.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// The shape of a punch at t in [0, 1] (clamped): `vibrato` swings (at least one) that alternate out and
// back, shrinking linearly to nothing at t = 1. The first swing goes out (positive) and peaks at 1 - t of
// its height; every swing back (negative) is scaled by `elasticity`, clamped to [0, 1], so 0 never goes
// past the start. Exactly 0 at both ends.
float PunchCurve(float t, int vibrato, float elasticity);

// Shakes a vector field (a node's scale or position) around the value it has when the tween starts: start
// + punch x PunchCurve(progress), ending exactly where it started. Linear unless an ease is set.
class PunchTween final : public TweenCore {
public:
    PunchTween(TweenManager* manager, Vec3& field, Vec3 punch, int vibrato, float elasticity,
               double duration);

protected:
    void OnCapture() override;
    void ApplyCurve(int64_t loop, double progress) override;
    void ReleaseTarget() override;

private:
    Vec3* _field;
    Vec3 _punch;
    Vec3 _start;
    int _vibrato;
    float _elasticity;
};

} // namespace engine
