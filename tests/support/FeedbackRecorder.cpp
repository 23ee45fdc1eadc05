/*
 * Hooks recorders into the audio and haptics paths, then answers questions from what they logged.
 * The counts and sound list keep no tally of their own: they are worked out afresh from the
 * recorders' logs at each call. Sounds are compared as text, so SoundEntry sets both the format
 * and the precision of a match.
 */
#include "support/FeedbackRecorder.h"

#include "engine/audio/RecordingAudioDevice.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/config/SoundClips.h"
#include "game/config/SoundRecipes.h"
#include "game/haptics/HapticsSystem.h"
#include "game/haptics/UIFeedbacks.h"
#include "game/sounds/AudioFactory.h"

#include <algorithm>
#include <cstdio>

namespace tenfold::harness {

std::string SoundEntry(const std::string& clip, float volume) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(volume));
    return clip + "@" + buffer;
}

FeedbackRecorder::FeedbackRecorder(engine::World& world, Feedbacks feedbacks) {
    _audio = &world.Audio().InstallRecorder();
    HapticsSystem::SetDevice(&Haptics);
    SoundClips::ApplyTo(Gameplay);
    SoundClips::ApplyTo(Selection);
    if (feedbacks == Feedbacks::Make) {
        RegisterSoundClips(world.Audio().Clips());
        AudioFactory::Bind(&world);
        world.CreateNode("UIFeedbacks").AddComponent<UIFeedbacks>(&Gameplay, &Selection, nullptr);
    }
}

FeedbackRecorder::~FeedbackRecorder() {
    // Unbinds only its own device, so one bound later by someone else stays in place.
    if (HapticsSystem::Device() == &Haptics) {
        HapticsSystem::SetDevice(nullptr);
    }
}

int FeedbackRecorder::MedCount() const {
    return static_cast<int>(
        std::count(Haptics.Calls.begin(), Haptics.Calls.end(), platform::HapticCall::LightImpact));
}

int FeedbackRecorder::LowCount() const {
    // Relies on a medium feedback playing this same click at this same volume: 5 matching clicks
    // and 2 light impacts leave 3 low ones.
    const std::string click =
        SoundEntry(Gameplay.ButtonClickSound.Clip(), GameplaySounds::BUTTON_CLICK_VOLUME);
    const std::vector<std::string> sounds = Sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), click)) - MedCount();
}

std::vector<std::string> FeedbackRecorder::Sounds() const {
    std::vector<std::string> sounds;
    for (const engine::RecordingAudioDevice::Entry& start : _audio->Starts()) {
        sounds.push_back(SoundEntry(start.ClipId, start.Volume));
    }
    return sounds;
}

} // namespace tenfold::harness
