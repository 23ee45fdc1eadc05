/*
 * Runs an AudioSource in a headless world and checks both what the source reports and what reached
 * the recording device. The fixture's clip holds only zero samples, since its length is what
 * drives the timing. Tests call the source, step the runner and then read the recorder's entries
 * or its state for the source's voice. Game time advances with the runner's steps, so durations
 * can be checked as frame counts.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Call = RecordingAudioDevice::Call;

// A world with a one-second clip "Tone", a recorder and one source.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : runner(world), recorder(world.Audio().InstallRecorder()) {
        AudioClip tone;
        tone.Samples.assign(AudioClip::DEFAULT_SAMPLE_RATE, 0);
        world.Audio().Clips().Register("Tone", tone);
        source = &world.CreateNode("Speaker").AddComponent<AudioSource>();
        // The extension plays no part in the lookup: the clip was registered as "Tone", and its id
        // is the text before the first dot.
        source->SetClip("Tone.wav");
    }

    // Frames until the source stops playing; -1 when it still plays after the limit.
    int FramesUntilSilent(int limit = 600) {
        // The check comes before the step, so a source that is already silent gives 0 and the
        // result is the number of frames stepped.
        for (int frame = 0; frame < limit; ++frame) {
            if (!source->IsPlaying()) {
                return frame;
            }
            runner.Step();
        }
        return -1;
    }

    // Keeps only the kind of each entry, so a test can compare the whole order of device calls at
    // once.
    std::vector<Call> Calls() const {
        std::vector<Call> calls;
        for (const auto& entry : recorder.Entries()) {
            calls.push_back(entry.What);
        }
        return calls;
    }

    // Declared first because the runner and the recorder are made from it, and members are built
    // in the order of declaration.
    World world;
    HeadlessRunner runner;
    RecordingAudioDevice& recorder;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotPlaysForItsLengthOverThePitch) {
    struct Case {
        float pitch;
        int frames;
    };
    // One second at 60 frames a second; twice the pitch is half as long.
    const Case cases[] = {{1.f, 60}, {2.f, 30}, {0.5f, 120}};
    // The cases share one source; each starts after the one before it has run out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_EQ(FramesUntilSilent(), c.frames);
        EXPECT_EQ(source->RemainingSeconds(), 0.0);
    }
}

TEST_F(AudioSourceTest, PlayFormsReachTheDeviceWithClipVolumePitchAndTime) {
    runner.Steps(3);
    AudioSource::PlayOptions options;
    options.Volume = 0.4f;
    options.Pitch = 1.5f;
    options.Loop = true;
    source->Play("Tone.ogg", options);
    const auto starts = recorder.Starts();
    ASSERT_EQ(starts.size(), 1u);
    // The device gets the id, not the path that Play was given.
    EXPECT_EQ(starts[0].ClipId, "Tone");
    EXPECT_FLOAT_EQ(starts[0].Volume, 0.4f);
    EXPECT_FLOAT_EQ(starts[0].Pitch, 1.5f);
    EXPECT_TRUE(starts[0].Loop);
    // Three steps came before the play, so the start is stamped with frame 3 and three frame
    // lengths of time.
    EXPECT_EQ(starts[0].Frame, 3);
    EXPECT_DOUBLE_EQ(starts[0].Time, 3 * HeadlessRunner::FRAME_DT);
    // A loop never runs out.
    runner.RunFor(5.0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(recorder.IsSounding(source->Voice()));
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingChangesWhatIsLeft) {
    source->Play();
    runner.RunFor(0.25);
    source->SetPitch(2.f);
    // 0.75 s of clip left, played twice as fast.
    EXPECT_NEAR(source->RemainingSeconds(), 0.375, 1e-9);
    // At 60 frames a second, 0.375 s is 22.5 frames, so the clip runs out within the 23rd.
    EXPECT_EQ(FramesUntilSilent(), 23);
    EXPECT_FLOAT_EQ(recorder.Voice(source->Voice())->Pitch, 2.f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndResumeGoesOn) {
    source->Play();
    runner.RunFor(0.3);
    source->Pause();
    EXPECT_TRUE(source->IsPaused());
    EXPECT_FALSE(source->IsPlaying());
    // Longer than the whole clip, so a position that ran on during the pause would show.
    runner.RunFor(2.0);
    EXPECT_NEAR(source->PlaybackPosition(), 0.3, 1e-9);
    EXPECT_FALSE(recorder.IsAudible());
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
    // The pause came after 18 frames, which leaves 42 of the clip's 60.
    EXPECT_EQ(FramesUntilSilent(), 42);
    // A clip that runs out by itself adds no Stop entry.
    EXPECT_EQ(Calls(), (std::vector<Call>{Call::Start, Call::Pause, Call::Resume}));
    // Pausing what does not play, or resuming what is not paused, does nothing.
    source->Pause();
    source->Resume();
    EXPECT_EQ(recorder.Entries().size(), 3u);
}

TEST_F(AudioSourceTest, StopEndsAtOnceAndOnlyOnce) {
    source->Play();
    runner.Steps(10);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Nothing plays any more, so this call must not reach the device.
    source->Stop();
    EXPECT_EQ(Calls(), (std::vector<Call>{Call::Start, Call::Stop}));
    EXPECT_TRUE(recorder.Voice(source->Voice())->Stopped);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesAPlayingVoice) {
    source->Play();
    source->SetVolume(1.7f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.f);
    source->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(recorder.Voice(source->Voice())->Volume, 0.25f);
    source->SetVolume(-1.f);
    EXPECT_FLOAT_EQ(recorder.Voice(source->Voice())->Volume, 0.f);
    // A voice at volume 0 does not count as audible, even though it was never stopped.
    EXPECT_FALSE(recorder.IsAudible());
}

TEST_F(AudioSourceTest, FadeInAndOutTakeTheirGameTime) {
    AudioSource::PlayOptions options;
    options.Loop = true;
    options.FadeIn = AudioSource::DEFAULT_FADE_SECONDS;
    source->Play("Tone", options);
    // The voice must start at zero, or the clip would be heard at full volume before the first
    // step of the fade.
    EXPECT_FLOAT_EQ(recorder.Starts()[0].Volume, 0.f);
    runner.RunFor(0.1);
    // The fade takes 0.2 s, so the volume is near half after 0.1 s.
    EXPECT_NEAR(source->Volume(), 0.5f, 0.05f);
    runner.RunFor(0.1);
    EXPECT_FLOAT_EQ(source->Volume(), 1.f);
    EXPECT_FLOAT_EQ(recorder.Voice(source->Voice())->Volume, 1.f);

    // At half speed the same fade takes twice the frames: it runs on game time.
    world.GetClock().SetTimeScale(0.5f);
    bool ended = false;
    source->FadeVolume(0.f).OnComplete([&ended] { ended = true; });
    // At half speed, 0.2 s of frames are 0.1 s of game time, half of the fade.
    runner.RunFor(0.2);
    EXPECT_FALSE(ended);
    EXPECT_NEAR(source->Volume(), 0.5f, 0.05f);
    runner.RunFor(0.2);
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(recorder.Voice(source->Voice())->Volume, 0.f);
    // The loop keeps playing, silent.
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StoppingEndsARunningFade) {
    source->Play();
    const Tween fade = source->FadeVolume(0.f);
    runner.Steps(3);
    source->Stop();
    EXPECT_FALSE(fade.IsActive());
    // The volume stays wherever three frames of fading left it, so the later value is compared
    // with this one and not with a fixed number.
    const float held = source->Volume();
    runner.RunFor(0.5);
    EXPECT_FLOAT_EQ(source->Volume(), held);
}

TEST_F(AudioSourceTest, DelayedPlayStartsAfterItsGameSeconds) {
    source->PlayDelayed(0.5);
    // The source counts as playing during the delay, although no start has reached the device yet.
    EXPECT_TRUE(source->IsPlaying());
    runner.RunFor(0.45);
    EXPECT_TRUE(recorder.Starts().empty());
    runner.RunFor(0.1);
    ASSERT_EQ(recorder.Starts().size(), 1u);
    // One frame of tolerance, since the start has to fall on a frame.
    EXPECT_NEAR(recorder.Starts()[0].Time, 0.5, HeadlessRunner::FRAME_DT);

    // A stop during the delay cancels the start.
    source->Stop();
    source->PlayDelayed(0.5);
    // Five frames are about 0.08 s, so the stop falls well inside the delay; the second that
    // follows would show a start that was not cancelled.
    runner.Steps(5);
    source->Stop();
    runner.RunFor(1.0);
    EXPECT_EQ(recorder.Starts().size(), 1u);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, UnknownClipPlaysAsSilenceAndIsNotPlaying) {
    source->Play("Nowhere.wav", {});
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->ClipLength(), 0.0);
    EXPECT_FALSE(recorder.IsAudible());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioClip other;
    // At 44100 samples a second this is 0.1 s, hence the 6 frames expected at the end.
    other.Samples.assign(4410, 0);
    world.Audio().Clips().Register("Blip", other);
    source->Play();
    source->SetClip("Blip");
    // Setting a clip only selects it; the new one needs its own Play.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Calls(), (std::vector<Call>{Call::Start, Call::Stop}));
    source->Play();
    EXPECT_EQ(recorder.Starts().back().ClipId, "Blip");
    EXPECT_EQ(FramesUntilSilent(), 6);
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsVoice) {
    AudioSource::PlayOptions options;
    options.Loop = true;
    source->Play("Tone", options);
    world.Destroy(source->GetNode());
    runner.Step();
    EXPECT_FALSE(recorder.IsAudible());
    EXPECT_EQ(recorder.Entries().back().What, Call::Stop);
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnVoice) {
    auto& other = world.CreateNode("Other").AddComponent<AudioSource>();
    // The recorder finds a voice's state by this id, so two sources sharing one could not be told
    // apart there.
    EXPECT_NE(other.Voice(), source->Voice());
    EXPECT_NE(other.Voice(), 0u);
}

} // namespace
} // namespace engine
