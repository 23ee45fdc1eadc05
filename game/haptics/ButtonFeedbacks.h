#pragma once

#include "game/core/GameContext.h"

namespace tenfold {

// The low and medium button-press feedbacks (a haptic, then the gameplay click sound). They belong with
// the other one-call feedbacks and move there with the haptics work; until then they only count, in the
// run's context, so screens can be checked for the feedback they give.
class ButtonFeedbacks {
public:
    static void ButtonPressedLow() { ++GetState().LowCount; }
    static void ButtonPressedMed() { ++GetState().MedCount; }

    static int LowCount() { return GetState().LowCount; }
    static int MedCount() { return GetState().MedCount; }

private:
    struct State {
        int LowCount = 0;
        int MedCount = 0;
    };
    static State& GetState() { return GameContext::Current().Get<State>(); }
};

} // namespace tenfold
