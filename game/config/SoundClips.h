#pragma once

namespace tenfold {

class BackgroundSounds;
class GameplaySounds;
class InGameSettingsSounds;
class LevelCompleteSounds;
class LevelEndSounds;
class MainMenuSounds;
class SelectionSounds;

// Which clip each sound set plays for each of its sounds: the clips the game synthesises at start, named
// as files so a set could as well name recorded ones.
class SoundClips {
public:
    static void ApplyTo(GameplaySounds& sounds);
    static void ApplyTo(SelectionSounds& sounds);
    static void ApplyTo(BackgroundSounds& sounds);
    static void ApplyTo(MainMenuSounds& sounds);
    static void ApplyTo(LevelEndSounds& sounds);
    static void ApplyTo(LevelCompleteSounds& sounds);
    static void ApplyTo(InGameSettingsSounds& sounds);
};

} // namespace tenfold
