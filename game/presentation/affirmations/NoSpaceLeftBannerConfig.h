#pragma once

#include "engine/tween/Ease.h"

namespace tenfold {

// The values the no-space banner's template gives its component.
struct NoSpaceLeftBannerConfig {
    float ShowDuration = 0.5f;
    float ShowAlphaValue = 1.f;
    float WaitDuration = 1.f;
    float HideDuration = 0.3f;
    float TextScaleFactor = 1.5f;
    engine::Ease EaseType = engine::Ease::OutQuad;
    float ObjectScaleFactor = 0.1f;
    int PunchVibrato = 10;
    float PunchElasticity = 1.f;
};

} // namespace tenfold
