#pragma once

#include "engine/input/IRumble.h"

struct _SDL_GameController;

namespace engine {

// Rumbles the first connected game controller through SDL. The controller subsystem starts on the first
// rumble, not at start-up: a player who never feels a haptic never pays for the device scan. With no
// controller a rumble does nothing; one plugged in later is found on the next rumble.
class SdlRumble : public IRumble {
public:
    SdlRumble() = default;
    ~SdlRumble() override;
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    void Rumble(float lowFrequencyStrength, float highFrequencyStrength, double seconds) override;

private:
    bool EnsureSubsystem();
    _SDL_GameController* FindController();

    bool _triedSubsystem = false;
    bool _subsystemUp = false;
    _SDL_GameController* _controller = nullptr;
};

} // namespace engine
