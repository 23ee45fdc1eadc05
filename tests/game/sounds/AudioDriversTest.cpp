// The drivers behind the sound sets: the effect pool and its order, the active map, the completion
// watchers and the fades in game time, and the one looping music driver that effects never borrow.
#include "SoundTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipRegistry.h"
#include "game/sounds/AudioFactory.h"
#include "game/sounds/SoundSettings.h"
#include "game/sounds/SoundsFacade.h"

namespace tenfold::soundtest {
namespace {

constexpr double FRAME = engine::HeadlessRunner::FRAME_DT;
const std::string POP = "MergePop1";
const std::string TICK = "ChainTick1";

class AudioDriversTest : public SoundWorldTest {
protected:
    double Length(const std::string& clip) { return world.Audio().Clips().Length(clip); }
    // The voice of each start, in order.
    std::vector<engine::VoiceId> StartedVoices() const {
        std::vector<engine::VoiceId> voices;
        for (const auto& start : feedback.Audio().Starts()) {
            voices.push_back(start.Voice);
        }
        return voices;
    }
    static engine::VoiceId VoiceOf(const SoundsFacade* driver) { return driver->AudioSource->Voice(); }
};

TEST_F(AudioDriversTest, TwoEffectsInOneFrameTakeTwoDriversThatReturnWhenTheirClipsHavePlayed) {
    gameplay.PlaySound(POP);
    gameplay.PlaySound(POP);
    const std::vector<engine::VoiceId> voices = StartedVoices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_NE(voices[0], voices[1]);
    EXPECT_EQ(AudioFactory::DriversMade(), 2u);

    // Given back once the clip's length has passed in game time, not a frame before.
    runner.RunFor(Length(POP) - FRAME);
    EXPECT_EQ(AudioFactory::PoolSize(), 0u);
    runner.RunFor(2 * FRAME);
    EXPECT_EQ(AudioFactory::PoolSize(), 2u);
}

TEST_F(AudioDriversTest, ThePoolLendsFromTheFrontAndTakesBackAtTheBack) {
    gameplay.PlaySound(POP);
    gameplay.PlaySound(POP);
    const std::vector<engine::VoiceId> first = StartedVoices();
    runner.RunFor(Length(POP) + FRAME);
    ASSERT_EQ(AudioFactory::PoolSize(), 2u);

    // The first back is lent first; it then goes to the back, behind the other.
    gameplay.PlaySound(TICK);
    runner.RunFor(Length(TICK) + FRAME);
    gameplay.PlaySound(TICK);
    gameplay.PlaySound(TICK);
    const std::vector<engine::VoiceId> voices = StartedVoices();
    EXPECT_EQ(voices, (std::vector<engine::VoiceId>{first[0], first[1], first[0], first[1], first[0]}));
    EXPECT_EQ(AudioFactory::DriversMade(), 2u);
}

TEST_F(AudioDriversTest, TheFirstPlayerOfAClipKeepsTheActiveEntryAndStopsReachOnlyIt) {
    gameplay.PlaySound(POP);
    SoundsFacade* first = AudioFactory::GetAudioDriverFromID(POP);
    gameplay.PlaySound(POP);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AudioFactory::GetAudioDriverFromID(POP), first);

    gameplay.StopSound(POP);
    runner.RunFor(SoundsFacade::DEFAULT_FADE_SECONDS + FRAME);
    const engine::RecordingAudioDevice::VoiceState* stopped = Audio().Voice(VoiceOf(first));
    ASSERT_NE(stopped, nullptr);
    EXPECT_TRUE(stopped->Stopped);
    EXPECT_TRUE(AudioFactory::IsPooled(first));
    // The other player of the clip sounds on.
    const std::vector<engine::VoiceId> voices = StartedVoices();
    EXPECT_TRUE(Audio().IsSounding(voices[1]));
    // Requests for a clip nothing plays reach nothing.
    gameplay.StopSound("Nothing");
    gameplay.PauseSound("Nothing");
    gameplay.ResumeSound("Nothing");
    EXPECT_EQ(AudioFactory::DriversMade(), 2u);
}

TEST_F(AudioDriversTest, AStopFadesOutOverTheFadeTimeInGameTimeThenStops) {
    gameplay.PlaySound(TICK, 0.8f);
    SoundsFacade* driver = AudioFactory::GetAudioDriverFromID(TICK);
    ASSERT_NE(driver, nullptr);
    // Half speed: the fade takes twice as many frames.
    world.GetClock().SetTimeScale(0.5f);
    gameplay.StopSound(TICK);
    runner.RunFor(SoundsFacade::DEFAULT_FADE_SECONDS);
    EXPECT_NEAR(driver->AudioSource->Volume(), 0.4f, 0.05f);
    EXPECT_FALSE(AudioFactory::IsPooled(driver));
    runner.RunFor(SoundsFacade::DEFAULT_FADE_SECONDS + 2 * FRAME);
    EXPECT_TRUE(Audio().Voice(VoiceOf(driver))->Stopped);
    EXPECT_TRUE(AudioFactory::IsPooled(driver));
    // Back in the pool with a fresh driver's settings.
    EXPECT_FALSE(driver->TargetVolume().has_value());
}

TEST_F(AudioDriversTest, APausedEffectHoldsItsDriverAndResumesForWhatIsLeft) {
    gameplay.PlaySound(POP);
    SoundsFacade* driver = AudioFactory::GetAudioDriverFromID(POP);
    runner.RunFor(Length(POP) / 2);
    gameplay.PauseSound(POP);
    runner.RunFor(Length(POP) * 2);
    EXPECT_FALSE(AudioFactory::IsPooled(driver));
    EXPECT_TRUE(Audio().Voice(VoiceOf(driver))->Paused);

    gameplay.ResumeSound(POP);
    runner.RunFor(Length(POP) / 2 - 2 * FRAME);
    EXPECT_FALSE(AudioFactory::IsPooled(driver));
    runner.RunFor(4 * FRAME);
    EXPECT_TRUE(AudioFactory::IsPooled(driver));
}

TEST_F(AudioDriversTest, ADriverPlayedAtAnotherPitchIsLentAgainAtPitchOne) {
    gameplay.PlaySound(TICK, 1.f, 1.5f);
    runner.RunFor(Length(TICK) + FRAME);
    gameplay.PlaySound(TICK, 0.5f);
    const std::vector<engine::RecordingAudioDevice::Entry> starts = Audio().Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].Voice, starts[1].Voice);
    EXPECT_FLOAT_EQ(starts[1].Pitch, 1.f);
    EXPECT_FLOAT_EQ(starts[1].Volume, 0.5f);
}

// The music.

TEST_F(AudioDriversTest, TheMenuTrackAskedForAgainGoesOnAndOnlyTakesTheVolume) {
    SoundSettings::Initialize(&music);
    runner.RunFor(3.0);
    SoundSettings::ToggleMusic();
    music.PlayMainMenuSound();
    const std::vector<engine::RecordingAudioDevice::Entry> starts = Audio().Starts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].Loop);
    const auto* voice = Audio().Voice(starts[0].Voice);
    EXPECT_FLOAT_EQ(voice->Volume, BackgroundSounds::MUSIC_VOLUME);
    EXPECT_TRUE(Audio().IsSounding(starts[0].Voice));
    EXPECT_EQ(AudioFactory::PoolSize(), 0u);
}

TEST_F(AudioDriversTest, TheMusicDriverIsNeverLentToEffects) {
    SoundSettings::Initialize(&music);
    const engine::VoiceId musicVoice = Audio().Starts()[0].Voice;
    // The track changes (and back), and is stopped, through the stop path: the driver is never given back.
    music.PlayLevelSound();
    runner.RunFor(1.0);
    music.PlayMainMenuSound();
    runner.RunFor(1.0);
    music.StopSound(music.MainMenuSound.Clip());
    runner.RunFor(1.0);
    EXPECT_EQ(AudioFactory::PoolSize(), 0u);

    gameplay.PlaySound(POP);
    const std::vector<engine::RecordingAudioDevice::Entry> starts = Audio().Starts();
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts[1].ClipId, "LevelMusic");
    EXPECT_EQ(starts[1].Voice, musicVoice);
    EXPECT_EQ(starts[2].ClipId, "MenuMusic");
    EXPECT_EQ(starts[2].Voice, musicVoice);
    // The effect plays once, on a voice of its own.
    EXPECT_NE(starts[3].Voice, musicVoice);
    EXPECT_FALSE(starts[3].Loop);
}

TEST_F(AudioDriversTest, ATrackChangeFadesTheOldTrackOutBeforeTheNewOneStarts) {
    SoundSettings::ToggleMusic();
    SoundSettings::Initialize(&music);
    runner.RunFor(1.0);
    const double changedAt = world.GetClock().Time();
    music.PlayLevelSound();
    runner.RunFor(SoundsFacade::DEFAULT_FADE_SECONDS / 2);
    ASSERT_EQ(Audio().Starts().size(), 1u);
    // Half way down, whatever volume the new track asked for meanwhile.
    EXPECT_NEAR(Audio().Voice(Audio().Starts()[0].Voice)->Volume, BackgroundSounds::MUSIC_VOLUME / 2, 0.1f);
    runner.RunFor(SoundsFacade::DEFAULT_FADE_SECONDS);
    const std::vector<engine::RecordingAudioDevice::Entry> starts = Audio().Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[1].Time - changedAt, SoundsFacade::DEFAULT_FADE_SECONDS, 2 * FRAME);
    EXPECT_FLOAT_EQ(Audio().Voice(starts[1].Voice)->Volume, BackgroundSounds::MUSIC_VOLUME);
}

} // namespace
} // namespace tenfold::soundtest
