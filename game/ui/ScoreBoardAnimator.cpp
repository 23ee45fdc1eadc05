/*
 * Maps a state name to a scale tween on the node, holding one tween at a time so that a new state
 * replaces the last.
 */
#include "game/ui/ScoreBoardAnimator.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace tenfold {

void ScoreBoardAnimator::Play(const std::string& state) {
    _state = state;
    _pulse.Kill();
    engine::Node& node = GetNode();
    if (state == HIGHLIGHT_END) {
        _pulse = engine::Tweens::Scale(node, 1.f, END_SECONDS);
        return;
    }
    float seconds = 0.f;
    if (state == HIGHLIGHT_SLOW || state == HIGHLIGHT_COMBO) {
        seconds = SLOW_PULSE_SECONDS;
    } else if (state == HIGHLIGHT_SLOW2) {
        seconds = FAST_PULSE_SECONDS;
    }
    if (seconds <= 0.f) {
        return;
    }
    // The endless yoyo swings between its starting scale and PULSE_SCALE, so it must start from
    // rest and not from wherever a killed pulse stopped.
    node.LocalScale = engine::Vec3::One();
    _pulse = engine::Tweens::Scale(node, PULSE_SCALE, seconds)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void ScoreBoardAnimator::OnDisable() {
    _pulse.Kill();
    GetNode().LocalScale = engine::Vec3::One();
}

} // namespace tenfold
