#pragma once

namespace tenfold {

// The low and medium button-press feedbacks (a haptic, then the gameplay click sound). They belong with
// the other one-call feedbacks and move there with the haptics work; until then they only count, so
// screens can be checked for the feedback they give.
class ButtonFeedbacks {
public:
    static void ButtonPressedLow() { ++_lowCount; }
    static void ButtonPressedMed() { ++_medCount; }

    static int LowCount() { return _lowCount; }
    static int MedCount() { return _medCount; }
    static void ResetForTests() {
        _lowCount = 0;
        _medCount = 0;
    }

private:
    static inline int _lowCount = 0;
    static inline int _medCount = 0;
};

} // namespace tenfold
