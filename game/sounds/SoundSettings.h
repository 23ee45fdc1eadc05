#pragma once

namespace tenfold {

class BackgroundSounds;

// The run's music and sound switches, stored as integers (1 on, 0 off) and saved at once when toggled.
// Music is off on a fresh install and plays on at volume 0; sound is on. Read once by Initialize, which
// also starts the menu music; the switches belong to the run's context.
class SoundSettings {
public:
    static constexpr const char* MUSIC_KEY = "MusicEnabled";
    static constexpr const char* SOUND_KEY = "SoundEnabled";

    static void Initialize(BackgroundSounds* bgSounds);
    static BackgroundSounds* GetBackgroundSounds();
    static bool IsInitialized();

    // Flip, store and save; the music takes its new volume at once.
    static void ToggleMusic();
    // Flip, store and save; sounds already playing go on.
    static void ToggleSound();
    static bool IsMusicEnabled();
    static bool IsSoundEnabled();
};

} // namespace tenfold
