// The desktop's haptics: every call of the library is a controller rumble, the light ones short and on
// the light motor, the outcomes longer and heavier.
#include "platform/haptics/RumbleHaptics.h"

#include "engine/input/IRumble.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Takes the controller's place and keeps the pulses in the order they were asked for, so a test
// can count and compare them.
class RumbleLog : public engine::IRumble {
public:
    void Rumble(float low, float high, double seconds) override { Pulses.push_back({low, high, seconds}); }
    std::vector<RumbleHaptics::Pulse> Pulses;
};

// Written out by hand: a call added to HapticCall is covered by the tests below once it is listed
// here too.
const HapticCall ALL_CALLS[] = {HapticCall::Selection,   HapticCall::Success,     HapticCall::Warning,
                                HapticCall::Failure,     HapticCall::LightImpact, HapticCall::MediumImpact,
                                HapticCall::HeavyImpact, HapticCall::Vibration};

TEST(RumbleHapticsTest, EveryCallIsOneRumbleWithinTheMotorsRange) {
    RumbleLog rumble;
    RumbleHaptics haptics(rumble);
    for (const HapticCall call : ALL_CALLS) {
        haptics.Play(call);
    }
    // Eight calls must leave eight pulses, so a call that stays silent or rumbles twice breaks the
    // count.
    ASSERT_EQ(rumble.Pulses.size(), std::size(ALL_CALLS));
    for (const RumbleHaptics::Pulse& pulse : rumble.Pulses) {
        EXPECT_GE(pulse.Low, 0.f);
        EXPECT_LE(pulse.Low, 1.f);
        // High must be above 0 for each call, while Low may be 0.
        EXPECT_GT(pulse.High, 0.f);
        EXPECT_LE(pulse.High, 1.f);
        EXPECT_GT(pulse.Seconds, 0.0);
        EXPECT_LE(pulse.Seconds, 0.5);
    }
}

TEST(RumbleHapticsTest, ASelectionIsTheFaintestAndShortestAFailureFarStronger) {
    const RumbleHaptics::Pulse selection = RumbleHaptics::PulseOf(HapticCall::Selection);
    for (const HapticCall call : ALL_CALLS) {
        const RumbleHaptics::Pulse pulse = RumbleHaptics::PulseOf(call);
        EXPECT_GE(pulse.Seconds, selection.Seconds) << HapticCallName(call);
        // Strength is the sum of both motors. Equality is allowed because the loop also compares
        // the selection with itself.
        EXPECT_GE(pulse.High + pulse.Low, selection.High + selection.Low) << HapticCallName(call);
    }
    const RumbleHaptics::Pulse failure = RumbleHaptics::PulseOf(HapticCall::Failure);
    EXPECT_GT(failure.Low, RumbleHaptics::PulseOf(HapticCall::LightImpact).Low);
    // If a selection lasted 0.02 seconds, a failure would have to last more than 0.1.
    EXPECT_GT(failure.Seconds, 5 * selection.Seconds);
}

} // namespace
} // namespace platform
