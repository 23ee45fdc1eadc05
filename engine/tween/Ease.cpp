/*
 * Turns linear progress into eased progress, and translates eases to and from their names.
 * ApplyEase settles both ends itself and hands only progress strictly between 0 and 1 to Curve,
 * which picks a tweeny curve or one of the three elastic functions written out here. Both name
 * lookups share one table indexed by the enum value, so the table and the enum must keep the same
 * order. Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

using Curves = tweeny::easing;

constexpr float TWO_PI = 2.f * std::numbers::pi_v<float>;

// Penner's elastic curves, amplitude 1: period 0.3 for In and Out, 0.45 for InOut. Written here because
// the packaged ones snap to the end value from t = 0.999 on.
float InElastic(float t) {
    constexpr float PERIOD = 0.3f;
    // A quarter period of shift puts the sine at -1 when u is 0, so the leading minus makes the
    // curve arrive at exactly the end value 1.
    constexpr float SHIFT = PERIOD / 4.f;
    const float u = t - 1.f;
    return -(std::exp2(10.f * u) * std::sin((u - SHIFT) * TWO_PI / PERIOD));
}

float OutElastic(float t) {
    constexpr float PERIOD = 0.3f;
    constexpr float SHIFT = PERIOD / 4.f;
    // The swing is added to the end value 1 and fades by half for every 0.1 of t. At t = 0 the
    // sine is -1, which cancels the 1 and starts the curve at 0.
    return std::exp2(-10.f * t) * std::sin((t - SHIFT) * TWO_PI / PERIOD) + 1.f;
}

float InOutElastic(float t) {
    constexpr float PERIOD = 0.45f;
    constexpr float SHIFT = PERIOD / 4.f;
    // u runs from -1 to 1 so that each half of t gets its own envelope. At t = 0.5, u is 0 and
    // wave is -1: the first formula tends to 0.5 and the second gives -0.5 + 1 = 0.5, so the
    // halves join without a jump.
    const float u = 2.f * t - 1.f;
    const float wave = std::sin((u - SHIFT) * TWO_PI / PERIOD);
    if (u < 0.f) {
        return -0.5f * std::exp2(10.f * u) * wave;
    }
    return 0.5f * std::exp2(-10.f * u) * wave + 1.f;
}

// Each tweeny curve runs from 0 to 1, so its result is the eased progress itself. A new ease needs
// a case here as well as an entry in NAMES.
float Curve(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return Curves::linear.run(t, 0.f, 1.f);
    case Ease::InQuad:
        return Curves::quadraticIn.run(t, 0.f, 1.f);
    case Ease::OutQuad:
        return Curves::quadraticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuad:
        return Curves::quadraticInOut.run(t, 0.f, 1.f);
    case Ease::InCubic:
        return Curves::cubicIn.run(t, 0.f, 1.f);
    case Ease::OutCubic:
        return Curves::cubicOut.run(t, 0.f, 1.f);
    case Ease::InOutCubic:
        return Curves::cubicInOut.run(t, 0.f, 1.f);
    case Ease::InQuart:
        return Curves::quarticIn.run(t, 0.f, 1.f);
    case Ease::OutQuart:
        return Curves::quarticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuart:
        return Curves::quarticInOut.run(t, 0.f, 1.f);
    case Ease::InQuint:
        return Curves::quinticIn.run(t, 0.f, 1.f);
    case Ease::OutQuint:
        return Curves::quinticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuint:
        return Curves::quinticInOut.run(t, 0.f, 1.f);
    case Ease::InSine:
        return Curves::sinusoidalIn.run(t, 0.f, 1.f);
    case Ease::OutSine:
        return Curves::sinusoidalOut.run(t, 0.f, 1.f);
    case Ease::InOutSine:
        return Curves::sinusoidalInOut.run(t, 0.f, 1.f);
    case Ease::InExpo:
        return Curves::exponentialIn.run(t, 0.f, 1.f);
    case Ease::OutExpo:
        return Curves::exponentialOut.run(t, 0.f, 1.f);
    case Ease::InOutExpo:
        return Curves::exponentialInOut.run(t, 0.f, 1.f);
    case Ease::InCirc:
        return Curves::circularIn.run(t, 0.f, 1.f);
    case Ease::OutCirc:
        return Curves::circularOut.run(t, 0.f, 1.f);
    case Ease::InOutCirc:
        return Curves::circularInOut.run(t, 0.f, 1.f);
    case Ease::InBack:
        return Curves::backIn.run(t, 0.f, 1.f);
    case Ease::OutBack:
        return Curves::backOut.run(t, 0.f, 1.f);
    case Ease::InOutBack:
        return Curves::backInOut.run(t, 0.f, 1.f);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBounce:
        return Curves::bounceIn.run(t, 0.f, 1.f);
    case Ease::OutBounce:
        return Curves::bounceOut.run(t, 0.f, 1.f);
    case Ease::InOutBounce:
        return Curves::bounceInOut.run(t, 0.f, 1.f);
    }
    // Reached only by a value outside the enum, which then behaves as Linear, the same fallback
    // EaseName uses.
    return t;
}

// Entry i names the ease whose enum value is i. Too many names fail to compile, but too few leave
// empty entries at the end without an error.
constexpr std::array<std::string_view, EASE_COUNT> NAMES = {
    "Linear",    "InQuad",    "OutQuad",     "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart",  "InQuint",   "OutQuint",  "InOutQuint", "InSine",
    "OutSine",   "InOutSine", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",    "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce", "InOutBounce",
};

// Changes only the ASCII letters A to Z, whatever the locale.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

// The test is written as !(t > 0) so that NaN, which fails every comparison, also gives 0 instead
// of reaching the curves.
float ApplyEase(Ease ease, float t) {
    // The ends are exact for every curve (the exponential ones only approach them).
    if (!(t > 0.f)) {
        return 0.f;
    }
    if (t >= 1.f) {
        return 1.f;
    }
    return Curve(ease, t);
}

std::string_view EaseName(Ease ease) {
    // A negative enum value becomes a huge index here, so the single size check covers both sides
    // of the range.
    const auto index = static_cast<size_t>(ease);
    return index < NAMES.size() ? NAMES[index] : std::string_view("Linear");
}

// The position found is the enum value: "outbounce" matches entry 29, which is Ease::OutBounce.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i) {
        if (SameIgnoringCase(NAMES[i], name)) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine
