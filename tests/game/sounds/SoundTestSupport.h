/*
 * Builds the headless world that the sound tests play into and turns what was played into short
 * strings they can compare. The fixture connects the prefs-backed database, gives the sound sets
 * their clips and sets the stack to merge before the test body runs. A test then calls the sound
 * sets, moves time on with RunFor and reads the recorded sounds and haptics. The database is
 * registered globally, so it is taken out again when the fixture is destroyed.
 */
#pragma once

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "game/config/SoundClips.h"
#include "game/core/Constants.h"
#include "game/sounds/BackgroundSounds.h"
#include "game/sounds/InGameSettingsSounds.h"
#include "game/sounds/LevelCompleteSounds.h"
#include "game/sounds/LevelEndSounds.h"
#include "game/sounds/MainMenuSounds.h"
#include "game/variables/DBManager.h"
#include "game/variables/Database.h"
#include "game/variables/Int.h"
#include "support/FeedbackRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenfold::soundtest {

// "clip@volume~pitch" of each sound started, in order.
inline std::vector<std::string> StartsWithPitch(const engine::RecordingAudioDevice& audio) {
    std::vector<std::string> starts;
    for (const engine::RecordingAudioDevice::Entry& start : audio.Starts()) {
        char pitch[16];
        // Two decimals, so a pitch of 1.2 reads "~1.20"; snprintf cuts off what would not fit in
        // the buffer.
        std::snprintf(pitch, sizeof pitch, "~%.2f", static_cast<double>(start.Pitch));
        starts.push_back(harness::SoundEntry(start.ClipId, start.Volume) + pitch);
    }
    return starts;
}

// Every sound set of the game with the game's clips, on a headless world with the audio and haptics
// recorders and a store whose saves can be seen.
class SoundWorldTest : public ::testing::Test {
protected:
    SoundWorldTest() {
        DBManager::SetDatabase(&database);
        // Gameplay and selection sounds are missing from this list because they belong to the
        // feedback recorder.
        SoundClips::ApplyTo(music);
        SoundClips::ApplyTo(mainMenu);
        SoundClips::ApplyTo(levelEnd);
        SoundClips::ApplyTo(levelComplete);
        SoundClips::ApplyTo(settings);
        stackToMerge.SetValue(Constants::DEFAULT_STACK_TO_MERGE);
        Constants::Init(&stackToMerge);
    }
    ~SoundWorldTest() override { DBManager::SetDatabase(nullptr); }

    void UseStackToMerge(int value) {
        stackToMerge.SetValue(value);
        // Init follows SetValue, as in the constructor, so that the constants are set up from the
        // new number.
        Constants::Init(&stackToMerge);
    }
    engine::RecordingAudioDevice& Audio() { return feedback.Audio(); }
    std::vector<std::string> Sounds() const { return feedback.Sounds(); }
    std::vector<std::string> Haptics() const { return feedback.Haptics.Names(); }
    void RunFor(double seconds) { runner.RunFor(seconds); }

    // The order of the members matters: the database takes the address of prefs, the runner and
    // the recorder refer to the world, and gameplay and selection are references into the
    // recorder. Each must be declared after what it uses.
    engine::Prefs prefs;
    Database database{&prefs};
    engine::World world;
    engine::HeadlessRunner runner{world};
    harness::FeedbackRecorder feedback{world};
    GameplaySounds& gameplay = feedback.Gameplay;
    SelectionSounds& selection = feedback.Selection;
    BackgroundSounds music;
    MainMenuSounds mainMenu;
    LevelEndSounds levelEnd;
    LevelCompleteSounds levelComplete;
    InGameSettingsSounds settings;
    Int stackToMerge{"StackToMerge", Constants::DEFAULT_STACK_TO_MERGE};
};

} // namespace tenfold::soundtest
