#pragma once

#include "engine/tween/Ease.h"

namespace tenfold {

class BlockColorConfig;

// Shared timing of block movement (seconds). Values without a built-in default are chosen in
// game/config so that a merge reads well at 60 fps.
class MergeAnimationConfig {
public:
    const BlockColorConfig* ColorConfig = nullptr;
    float MoveDuration = 0.08f;
    float NextMoveWait = 0.1f;
    engine::Ease MoveEase = engine::Ease::InOutSine;
    float FallDuration = 0.16f;
    engine::Ease FallEase = engine::Ease::OutBounce;
    float SwapSpeed = 0.3f;
    engine::Ease SwapEase = engine::Ease::OutBounce;
    float TrailStep = 0.05f;
    float TrailWait = 0.2f;
    float MovePercentageWait = 0.85f;
    float CollectDuration = 0.12f;
    float StackItemDisappear = 0.12f;
    float StackItemDisappearWait = 0.07f;
    engine::Ease StackItemDisappearEase = engine::Ease::OutQuad;

    float CollectWait() const { return MovePercentageWait * MoveDuration; }
    float TotalTweenDuration() const { return CollectWait() + 2.f * CollectDuration; }
};

} // namespace tenfold
