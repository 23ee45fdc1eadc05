#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Easing curves. In starts slowly, Out ends slowly, InOut does both. Back overshoots by the classic
// 1.70158, Elastic springs past its end, Bounce bounces like a dropped ball.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int EASE_COUNT = static_cast<int>(Ease::InOutBounce) + 1;

// The eased progress at t in [0, 1] (t outside is clamped). Every curve gives exactly 0 at 0 and 1 at 1;
// Back and Elastic leave [0, 1] in between.
float ApplyEase(Ease ease, float t);

// The name configuration files use for an ease, e.g. "OutBounce".
std::string_view EaseName(Ease ease);
// The ease with this name, ignoring letter case; empty when no ease has that name.
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace engine
