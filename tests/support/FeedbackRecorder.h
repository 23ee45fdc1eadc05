#pragma once

#include "game/sounds/GameplaySounds.h"
#include "game/sounds/SelectionSounds.h"
#include "platform/haptics/HapticsRecorder.h"

#include <string>
#include <vector>

namespace engine {
class RecordingAudioDevice;
class World;
} // namespace engine

namespace tenfold::harness {

// What the game gives the player's ears and hands, recorded: the haptics recorder is bound for the
// test's life and the audio recorder installed on the world (make this before anything plays). For a
// bare world it also makes the one-call feedbacks (UIFeedbacks) with clipped sound sets of its own; the
// game's assets make their own.
class FeedbackRecorder {
public:
    enum class Feedbacks { Make, FromTheGame };

    explicit FeedbackRecorder(engine::World& world, Feedbacks feedbacks = Feedbacks::Make);
    ~FeedbackRecorder();
    FeedbackRecorder(const FeedbackRecorder&) = delete;
    FeedbackRecorder& operator=(const FeedbackRecorder&) = delete;

    // Medium button feedbacks: the light haptic only they give.
    int MedCount() const;
    // Low button feedbacks: the feedback's button clicks that were not medium ones.
    int LowCount() const;
    // "clip@volume" of every sound started, in order (volume to two decimals).
    std::vector<std::string> Sounds() const;

    engine::RecordingAudioDevice& Audio() const { return *_audio; }
    platform::HapticsRecorder Haptics;
    GameplaySounds Gameplay;
    tenfold::SelectionSounds Selection;

private:
    engine::RecordingAudioDevice* _audio = nullptr;
};

// "clip@0.70": how the recorded sounds are written.
std::string SoundEntry(const std::string& clip, float volume);

} // namespace tenfold::harness
