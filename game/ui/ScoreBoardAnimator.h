#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <string>

namespace tenfold {

// The score board's animation states, played by name. The highlight states pulse the board's scale
// gently; the end state brings it back to rest.
class ScoreBoardAnimator : public engine::Component {
public:
    static constexpr const char* HIGHLIGHT_SLOW = "A-ScoreHighLight-slow";
    static constexpr const char* HIGHLIGHT_SLOW2 = "A-ScoreHighLight-slow2";
    static constexpr const char* HIGHLIGHT_COMBO = "A-ScoreHighLight- Slow";
    static constexpr const char* HIGHLIGHT_END = "A-ScoreHighLight-End";
    static constexpr float PULSE_SCALE = 1.06f;
    static constexpr float SLOW_PULSE_SECONDS = 0.6f;
    static constexpr float FAST_PULSE_SECONDS = 0.35f;
    static constexpr float END_SECONDS = 0.2f;

    // Unknown names are kept as the state but animate nothing.
    void Play(const std::string& state);
    const std::string& State() const { return _state; }

protected:
    void OnDisable() override;

private:
    std::string _state;
    engine::Tween _pulse;
};

} // namespace tenfold
