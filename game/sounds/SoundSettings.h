#pragma once

namespace tenfold {

class BackgroundSounds;

// The run's music and sound switches. The stored switches and their toggles land with the audio work;
// for now Initialize keeps the music player and starts the menu music.
class SoundSettings {
public:
    static void Initialize(BackgroundSounds* bgSounds);
    static BackgroundSounds* GetBackgroundSounds();
    static bool IsInitialized();
};

} // namespace tenfold
