/*
 * Records the calls made on voices and models how far each voice has played, using the clock
 * alone. Each voice has a state holding the position banked at some clock time, and PlayedNow
 * extends it to the present. Calls on a voice that was never started leave no entry. State changes
 * come before Record, which copies the voice as it stands after the call.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include "engine/audio/ClipRegistry.h"
#include "engine/core/Clock.h"

namespace engine {

RecordingAudioDevice::RecordingAudioDevice(const Clock& clock, const ClipRegistry& clips)
    : _clock(clock), _clips(clips) {}

RecordingAudioDevice::VoiceState* RecordingAudioDevice::Find(VoiceId voice) {
    const auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

const RecordingAudioDevice::VoiceState* RecordingAudioDevice::Voice(VoiceId voice) const {
    const auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

double RecordingAudioDevice::PlayedNow(const VoiceState& state) const {
    // A paused or stopped voice stays at its banked position whatever the clock does.
    if (state.Paused || state.Stopped) {
        return state.Played;
    }
    // With 1 s banked at time 10 and pitch 2, the result at time 13 is 1 + 3 × 2 = 7.
    return state.Played + (_clock.Time() - state.PlayedAsOf) * static_cast<double>(state.Pitch);
}

void RecordingAudioDevice::Record(Call what, VoiceId voice, const VoiceState& state) {
    Entry entry;
    entry.What = what;
    entry.Voice = voice;
    entry.ClipId = state.ClipId;
    entry.Time = _clock.Time();
    entry.Frame = _clock.FrameCount();
    entry.Volume = state.Volume;
    entry.Pitch = state.Pitch;
    entry.Loop = state.Loop;
    _entries.push_back(std::move(entry));
}

void RecordingAudioDevice::Start(VoiceId voice, const std::string& clipId, const VoiceSettings& settings) {
    VoiceState state;
    state.ClipId = clipId;
    state.Volume = settings.Volume;
    state.Pitch = settings.Pitch;
    state.Loop = settings.Loop;
    state.StartedAt = _clock.Time();
    state.PlayedAsOf = _clock.Time();
    // Overwrites the whole state, so a restart also clears the paused and stopped flags and the
    // banked position.
    _voices[voice] = state;
    Record(Call::Start, voice, state);
}

void RecordingAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (VoiceState* state = Find(voice)) {
        state->Volume = volume;
        Record(Call::SetVolume, voice, *state);
    }
}

void RecordingAudioDevice::SetPitch(VoiceId voice, float pitch) {
    if (VoiceState* state = Find(voice)) {
        // Banked while the old pitch is still in the state; setting the new pitch first would
        // rescale time already played.
        state->Played = PlayedNow(*state);
        state->PlayedAsOf = _clock.Time();
        state->Pitch = pitch;
        Record(Call::SetPitch, voice, *state);
    }
}

void RecordingAudioDevice::Pause(VoiceId voice) {
    if (VoiceState* state = Find(voice); state != nullptr && !state->Stopped) {
        // PlayedNow has to run before Paused is set, or the time since the last banking would be
        // lost. A repeated Pause is recorded again but leaves the position alone.
        state->Played = PlayedNow(*state);
        state->PlayedAsOf = _clock.Time();
        state->Paused = true;
        Record(Call::Pause, voice, *state);
    }
}

void RecordingAudioDevice::Resume(VoiceId voice) {
    if (VoiceState* state = Find(voice); state != nullptr && !state->Stopped) {
        // Pause has already banked the position, so moving the reference time is enough to leave
        // the pause out.
        state->PlayedAsOf = _clock.Time();
        state->Paused = false;
        Record(Call::Resume, voice, *state);
    }
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    if (VoiceState* state = Find(voice); state != nullptr && !state->Stopped) {
        state->Played = PlayedNow(*state);
        state->PlayedAsOf = _clock.Time();
        // Set after banking, for the same reason as in Pause. From here Pause, Resume and Stop are
        // ignored until a new Start.
        state->Stopped = true;
        Record(Call::Stop, voice, *state);
    }
}

// Returns copies, so the result stays valid after ClearEntries or further calls.
std::vector<RecordingAudioDevice::Entry> RecordingAudioDevice::Starts() const {
    std::vector<Entry> starts;
    for (const Entry& entry : _entries) {
        if (entry.What == Call::Start) {
            starts.push_back(entry);
        }
    }
    return starts;
}

std::vector<std::string> RecordingAudioDevice::StartedClips() const {
    std::vector<std::string> clips;
    for (const Entry& entry : _entries) {
        if (entry.What == Call::Start) {
            clips.push_back(entry.ClipId);
        }
    }
    return clips;
}

bool RecordingAudioDevice::IsSounding(VoiceId voice) const {
    const VoiceState* state = Voice(voice);
    // Contains is asked before Length so that a query about an unknown clip logs no warning; it
    // also keeps a looping unknown clip from counting as sounding.
    if (state == nullptr || state->Stopped || state->Paused || !_clips.Contains(state->ClipId)) {
        return false;
    }
    // The same tolerance as AudioSource: frame steps add up in floating point.
    return state->Loop || PlayedNow(*state) < _clips.Length(state->ClipId) - 1e-6;
}

bool RecordingAudioDevice::IsAudible() const {
    for (const auto& [voice, state] : _voices) {
        // A voice at volume 0 keeps advancing in the model but does not count here.
        if (state.Volume > 0.f && IsSounding(voice)) {
            return true;
        }
    }
    return false;
}

} // namespace engine
