#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace tenfold {

class Int;

// The warning that pulses while exactly one merge is left on the board. Its own node is shown while it
// pulses and hidden otherwise.
class HudWarningIndicator : public engine::Component {
public:
    static constexpr float START_ALPHA = 0.5f;
    static constexpr float END_ALPHA = 0.9f;
    static constexpr float PULSE_DURATION = 0.4f;

    engine::Image* Image = nullptr;
    Int* GameLevel = nullptr; // kept for the configuration; the warning does not depend on the level

    // The number of merges still possible: exactly 1 pulses (a pulse already running goes on), any
    // other count hides the warning.
    void Check(int possibleMatchesOnBoard);

    bool IsPlaying() const { return _isPlaying; }

private:
    void Show();
    void Hide();

    bool _isPlaying = false;
    float _startAlpha = START_ALPHA;
    float _endAlpha = END_ALPHA;
    float _duration = PULSE_DURATION;
    engine::Tween _tween;
};

} // namespace tenfold
