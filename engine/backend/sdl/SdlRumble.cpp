/*
 * Starts SDL's game controller subsystem on demand, finds a controller and sends it timed rumbles.
 * Rumble runs the other steps in order: EnsureSubsystem must succeed before FindController may ask
 * SDL for devices. The open controller is kept between calls and replaced once it is no longer
 * attached.
 */
#include "engine/backend/sdl/SdlRumble.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Clamping first keeps the result inside 16 bits; 0.5 becomes 32767.5, rounded to 32768.
Uint16 MotorLevel(float strength) {
    const float clamped = std::clamp(strength, 0.f, 1.f);
    return static_cast<Uint16>(std::lround(clamped * 0xFFFF));
}

} // namespace

// The controller is closed while its subsystem is still up, and only a start that succeeded is
// undone.
SdlRumble::~SdlRumble() {
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
    }
    if (_subsystemUp) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool SdlRumble::EnsureSubsystem() {
    if (_triedSubsystem) {
        return _subsystemUp;
    }
    // Set before the attempt, so that a failure is remembered too and is logged once.
    _triedSubsystem = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("No game controller rumble: ") + SDL_GetError());
        return false;
    }
    _subsystemUp = true;
    return true;
}

SDL_GameController* SdlRumble::FindController() {
    if (_controller != nullptr && SDL_GameControllerGetAttached(_controller) == SDL_TRUE) {
        return _controller;
    }
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) != SDL_TRUE) {
            continue;
        }
        _controller = SDL_GameControllerOpen(i);
        if (_controller != nullptr) {
            // SDL may have no name for it, and a null pointer must not reach the string.
            const char* name = SDL_GameControllerName(_controller);
            Log::Info(std::string("Haptics rumble on the game controller ") + (name != nullptr ? name : "?"));
            return _controller;
        }
    }
    return nullptr;
}

void SdlRumble::Rumble(float lowFrequencyStrength, float highFrequencyStrength, double seconds) {
    // The duration is tested first, so an empty rumble does not start the subsystem.
    if (seconds <= 0.0 || !EnsureSubsystem()) {
        return;
    }
    SDL_GameController* controller = FindController();
    if (controller == nullptr) {
        return;
    }
    const auto milliseconds = static_cast<Uint32>(std::lround(seconds * 1000.0));
    // A controller without motors says so by failing; there is nothing else to do about it.
    SDL_GameControllerRumble(controller, MotorLevel(lowFrequencyStrength), MotorLevel(highFrequencyStrength),
                             milliseconds);
}

} // namespace engine
