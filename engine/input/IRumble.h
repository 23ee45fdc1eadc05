#pragma once

namespace engine {

// The rumble motors of a game controller. Strengths run from 0 (still) to 1 (full); the low-frequency
// motor is the heavy one, the high-frequency one the light buzz. A rumble replaces the one running.
class IRumble {
public:
    virtual ~IRumble() = default;

    virtual void Rumble(float lowFrequencyStrength, float highFrequencyStrength, double seconds) = 0;
};

} // namespace engine
