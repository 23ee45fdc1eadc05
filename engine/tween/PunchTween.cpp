/*
 * Computes a decaying swing and adds it, scaled by the punch vector, to a field's captured value.
 * OnCapture must run before ApplyCurve, since each step is an offset from that fixed start and not
 * from the last written value.
 */
#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float PunchCurve(float t, int vibrato, float elasticity) {
    const float at = std::clamp(t, 0.f, 1.f);
    if (at <= 0.f || at >= 1.f) {
        return 0.f;
    }
    const float swings = static_cast<float>(std::max(vibrato, 1));
    // With vibrato 2 and elasticity 0.5, t = 0.25 gives 1 x 0.75 = 0.75 outward, and t = 0.75
    // gives -1 x 0.25 x 0.5 = -0.125 back.
    const float wave = std::sin(std::numbers::pi_v<float> * swings * at);
    const float decay = 1.f - at;
    const float back = std::clamp(elasticity, 0.f, 1.f);
    return wave >= 0.f ? wave * decay : wave * decay * back;
}

PunchTween::PunchTween(TweenManager* manager, Vec3& field, Vec3 punch, int vibrato, float elasticity,
                       double duration)
    : TweenCore(manager, duration, Ease::Linear), _field(&field), _punch(punch), _vibrato(vibrato),
      _elasticity(elasticity) {}

void PunchTween::OnCapture() {
    _start = *_field;
}

void PunchTween::ApplyCurve(int64_t loop, double progress) {
    (void)loop;
    const float eased = ApplyEase(GetEase(), static_cast<float>(progress));
    *_field = _start + _punch * PunchCurve(eased, _vibrato, _elasticity);
}

void PunchTween::ReleaseTarget() {
    _field = nullptr;
}

} // namespace engine
