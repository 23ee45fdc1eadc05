#pragma once

namespace tenfold {

class BackgroundSounds;

// Process-wide music and sound switches. The stored switches and their toggles land with the audio work;
// for now Initialize keeps the music player and starts the menu music.
class SoundSettings {
public:
    static void Initialize(BackgroundSounds* bgSounds);
    static BackgroundSounds* GetBackgroundSounds() { return _bgSounds; }
    static bool IsInitialized() { return _initialized; }

    // As at process start.
    static void ResetForTests();

private:
    static BackgroundSounds* _bgSounds;
    static bool _initialized;
};

} // namespace tenfold
