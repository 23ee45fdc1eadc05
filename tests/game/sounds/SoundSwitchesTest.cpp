// The music and sound switches, and the sound sets' guards: what a switched-off sound, an empty clip list,
// a stack to merge of 0 and a change of a clip nothing plays do.
#include "SoundTestSupport.h"

#include "game/haptics/UIFeedbacks.h"
#include "game/sounds/AudioFactory.h"
#include "game/sounds/SoundSettings.h"
#include "game/sounds/SoundsFacade.h"
#include "game/variables/DBBool.h"

namespace tenfold::soundtest {
namespace {

// Adds nothing to the fixture; the name only groups these tests. gtest builds a new fixture object
// for each test, so prefs, world and recorders start fresh. The checks of
// AudioFactory::DriversMade() against 0 or 1 are absolute, so they also count on no driver being
// carried over from an earlier test.
class SoundSwitchesTest : public SoundWorldTest {};

TEST_F(SoundSwitchesTest, AFreshInstallPlaysTheMenuTrackAtZeroWithSoundOn) {
    SoundSettings::Initialize(&music);
    EXPECT_FALSE(SoundSettings::IsMusicEnabled());
    EXPECT_TRUE(SoundSettings::IsSoundEnabled());
    const std::vector<engine::RecordingAudioDevice::Entry> starts = Audio().Starts();
    // An assertion rather than an expectation, because starts[0] is read right after it.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].ClipId, "MenuMusic");
    EXPECT_FLOAT_EQ(starts[0].Volume, 0.f);
    // A minute at volume zero must not end the voice, since turning music on later only raises the
    // volume of the voice already playing.
    RunFor(60.0);
    EXPECT_TRUE(Audio().IsSounding(starts[0].Voice));
}

TEST_F(SoundSwitchesTest, TogglesAreStoredAndSavedAtOnceAndReadAtTheNextStart) {
    SoundSettings::Initialize(&music);
    SoundSettings::ToggleMusic();
    // Checked after each toggle, so a save that came only with the second one would still fail
    // here.
    EXPECT_EQ(prefs.UnsavedChangeCount(), 0u);
    SoundSettings::ToggleSound();
    EXPECT_EQ(prefs.UnsavedChangeCount(), 0u);
    // From the fresh defaults of music off and sound on, one toggle each gives 1 and 0, so neither
    // value can be mistaken for a default.
    EXPECT_EQ(prefs.GetInt(SoundSettings::MUSIC_KEY), 1);
    EXPECT_EQ(prefs.GetInt(SoundSettings::SOUND_KEY), 0);

    // A second Initialize stands in for the next start, with the same prefs still behind the
    // database.
    SoundSettings::Initialize(&music);
    EXPECT_TRUE(SoundSettings::IsMusicEnabled());
    EXPECT_FALSE(SoundSettings::IsSoundEnabled());
}

TEST_F(SoundSwitchesTest, MusicTurnedOnRisesAtOnceWithoutARestartAndOffFallsToZeroPlayingOn) {
    SoundSettings::Initialize(&music);
    RunFor(2.0);
    const engine::VoiceId voice = Audio().Starts()[0].Voice;
    SoundSettings::ToggleMusic();
    // No frame runs between the toggle and this check, so the volume has to change inside the call
    // and not through a fade.
    EXPECT_FLOAT_EQ(Audio().Voice(voice)->Volume, BackgroundSounds::MUSIC_VOLUME);
    SoundSettings::ToggleMusic();
    EXPECT_FLOAT_EQ(Audio().Voice(voice)->Volume, 0.f);
    // Still one start after both toggles: a restart of the track would have added a second entry.
    EXPECT_EQ(Audio().Starts().size(), 1u);
    EXPECT_TRUE(Audio().IsSounding(voice));
}

TEST_F(SoundSwitchesTest, SoundOffDropsEffectsWithoutBorrowingADriverButNotMusicNorHaptics) {
    SoundSettings::Initialize(&music);
    SoundSettings::ToggleSound();
    // Taken after Initialize, so that a driver used by the menu track is not counted against the
    // effects.
    const size_t made = AudioFactory::DriversMade();
    gameplay.PlayMergeSound(5);
    UIFeedbacks::ButtonPressedLow();
    UIFeedbacks::TileSelected(2);
    levelComplete.PlayLevelCompleteSound(LevelCompleteSounds::LEVEL_COMPLETE_VOLUME);
    // The new clip comes first and the one to replace second. Nothing plays MergePop2, and
    // MergePop1 must not start in its place.
    gameplay.ChangeSound("MergePop1", "MergePop2");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"MenuMusic@0.00"});
    EXPECT_EQ(AudioFactory::DriversMade(), made);
    EXPECT_EQ(Haptics(), (std::vector<std::string>{"Selection", "Selection", "Selection"}));

    // Music has its own switch, so the level track starts although sound is off. Its volume is
    // 0.00 because music is off as well on a fresh install.
    music.PlayLevelSound();
    RunFor(1.0);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"MenuMusic@0.00", "LevelMusic@0.00"}));
}

TEST_F(SoundSwitchesTest, SoundTurnedOffLetsWhatPlaysPlayOnAndHoldsAPausedOne) {
    gameplay.PlaySound("Praise4");
    gameplay.PlaySound("FailSting");
    gameplay.PauseSound("FailSting");
    SoundSettings::ToggleSound();
    // Resuming would make a sound heard again, so with sound off FailSting stays paused, while
    // Praise4, never paused, goes on.
    gameplay.ResumeSound("FailSting");
    const std::vector<engine::RecordingAudioDevice::Entry> starts = Audio().Starts();
    EXPECT_TRUE(Audio().IsSounding(starts[0].Voice));
    EXPECT_TRUE(Audio().Voice(starts[1].Voice)->Paused);
}

TEST_F(SoundSwitchesTest, AffirmationSoundsSwitchedOffSilencePraiseOnly) {
    DBBool affirmations{"AffirmationSoundsEnabled", true};
    affirmations.OnEnable();
    gameplay.AffirmationSoundsEnabled = &affirmations;
    affirmations.SetValue(false);
    // The clip named Affirmation belongs to the cleared lines, not to the praise, so it is the one
    // sound expected; the praise call after it adds nothing.
    gameplay.PlayLinesClearedSound(1);
    gameplay.PlayAffirmationSound();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Affirmation@1.00"});
}

// Guards.

TEST_F(SoundSwitchesTest, EmptyClipListsPlayNothing) {
    selection.SelectionPath.clear();
    gameplay.MergeSounds.clear();
    gameplay.LinesClearedSounds.clear();
    UseStackToMerge(3);
    // Three selected with a stack to merge of 3 fills the chain, the one case here that reaches a
    // clip outside the emptied lists.
    UIFeedbacks::TileSelected(3);
    selection.NumberSelected(0);
    gameplay.PlayMergeSound(3);
    gameplay.PlayMergeSound(12);
    // An empty list has no valid index, so -1 and 0 have to end in silence just as the merge
    // counts 3 and 12 do.
    gameplay.PlayLinesClearedSound(-1);
    gameplay.PlayLinesClearedSound(0);
    // Only the full chain's merge clip has a clip to play.
    EXPECT_EQ(Sounds(), std::vector<std::string>{"ChainFull1@0.40"});
    // The haptics are no clip's: they still play.
    EXPECT_EQ(Haptics(), (std::vector<std::string>{"Selection", "Selection", "Selection"}));
    // The one driver is the full chain's; the calls that found no clip borrowed none.
    EXPECT_EQ(AudioFactory::DriversMade(), 1u);
}

TEST_F(SoundSwitchesTest, AStackToMergeOfZeroNeverMakesAChainFull) {
    UseStackToMerge(0);
    // Count 0 equals the stack to merge, so a bare comparison would take it for a full chain. It
    // gives ChainTick8 instead, and counts 1 to 3 give ticks 1 to 3.
    for (int count = 0; count <= 3; ++count) {
        selection.NumberSelected(count);
    }
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"ChainTick8@0.60", "ChainTick1@0.60", "ChainTick2@0.60",
                                                  "ChainTick3@0.60"}));
}

TEST_F(SoundSwitchesTest, ChangesOfAnEffectReachTheDriverPlayingItAndBorrowNone) {
    // Nothing plays MergePop1 yet, so both changes find no driver and are dropped without making
    // one.
    gameplay.ChangeVolume("MergePop1", 0.3f);
    gameplay.ChangePitch("MergePop1", 1.2f);
    EXPECT_EQ(AudioFactory::DriversMade(), 0u);

    gameplay.PlaySound("MergePop1");
    gameplay.ChangeVolume("MergePop1", 0.3f);
    gameplay.ChangePitch("MergePop1", 1.2f);
    const engine::RecordingAudioDevice::VoiceState* voice = Audio().Voice(Audio().Starts()[0].Voice);
    EXPECT_FLOAT_EQ(voice->Volume, 0.3f);
    EXPECT_FLOAT_EQ(voice->Pitch, 1.2f);
    EXPECT_EQ(AudioFactory::DriversMade(), 1u);

    // A change of sound fades the playing one out and plays the new one on the same driver.
    gameplay.ChangeSound("MergePop2", "MergePop1");
    // The new clip starts only once the fade is over; the two extra frames let the fade finish and
    // the swap take place.
    RunFor(SoundsFacade::DEFAULT_FADE_SECONDS + 2 * engine::HeadlessRunner::FRAME_DT);
    // The old clip is no longer this driver's to change.
    EXPECT_EQ(AudioFactory::GetAudioDriverFromID("MergePop1"), nullptr);
    EXPECT_NE(AudioFactory::GetAudioDriverFromID("MergePop2"), nullptr);
    const std::vector<engine::RecordingAudioDevice::Entry> starts = Audio().Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].ClipId, "MergePop2");
    // The same voice in both entries shows that the driver was reused and not replaced.
    EXPECT_EQ(starts[1].Voice, starts[0].Voice);
    EXPECT_EQ(AudioFactory::DriversMade(), 1u);
}

} // namespace
} // namespace tenfold::soundtest
