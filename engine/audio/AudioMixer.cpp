/*
 * Sums the playing voices into one mono float buffer, resampling each clip to the output rate.
 * Control calls look a voice up by id and change its state or target volume; Mix then moves the
 * actual gain toward that target frame by frame and drops the voices that have ended. Both sides
 * share the voice list without a lock here, so the caller must keep them from overlapping.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

// A rate below 1 becomes 1, which keeps the divisions by it valid. The ramp step is sized so that
// a full swing from 0 to 1 takes RAMP_SECONDS of output.
AudioMixer::AudioMixer(int outputRate)
    : _outputRate(std::max(outputRate, 1)),
      _rampStep(1.f / (RAMP_SECONDS * static_cast<float>(_outputRate))) {}

AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    const auto it =
        std::find_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.Id == voice; });
    return it == _voices.end() ? nullptr : &*it;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
    const auto it =
        std::find_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.Id == voice; });
    return it == _voices.end() ? nullptr : &*it;
}

void AudioMixer::Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    Voice* found = Find(voice);
    if (found == nullptr) {
        _voices.emplace_back();
        found = &_voices.back();
    }
    Voice& v = *found;
    // Starting an id already in use resets the whole voice, including its position, pause and stop
    // flags.
    v = Voice{};
    v.Id = voice;
    v.Clip = std::move(clip);
    v.Volume = std::clamp(settings.Volume, 0.f, 1.f);
    // Clips begin at silence, so the first gain needs no ramp.
    v.Gain = v.Volume;
    v.Pitch = settings.Pitch;
    v.Loop = settings.Loop;
}

// Does nothing for an id no longer held. The clip plays from its beginning, while volume, pitch
// and pause state stay.
void AudioMixer::Attach(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    if (Voice* v = Find(voice)) {
        v->Clip = std::move(clip);
        v->Position = 0.0;
    }
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->Volume = std::clamp(volume, 0.f, 1.f);
    }
}

void AudioMixer::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) {
        v->Pitch = pitch;
    }
}

void AudioMixer::Pause(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->Paused = true;
    }
}

void AudioMixer::Resume(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->Paused = false;
    }
}

void AudioMixer::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        // Only marks the voice: Mix fades it out and then removes it, so Has stays true until
        // then.
        v->Stopping = true;
    }
}

bool AudioMixer::Has(VoiceId voice) const {
    return Find(voice) != nullptr;
}

bool AudioMixer::HasClip(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v != nullptr && v->Clip != nullptr;
}

bool AudioMixer::IsAudible() const {
    return std::any_of(_voices.begin(), _voices.end(), [](const Voice& v) {
        // A voice heading for silence still counts while its gain is above zero, so the fade is
        // heard out.
        const bool silentTarget = v.Paused || v.Stopping || v.Volume <= 0.f;
        return v.Clip != nullptr && !v.Clip->Samples.empty() && (!silentTarget || v.Gain > 0.f);
    });
}

bool AudioMixer::MixVoice(Voice& voice, float* out, size_t frames) const {
    if (voice.Clip == nullptr) {
        // Held for a clip to come (kept while it loops or may still be given one).
        return !voice.Stopping;
    }
    const std::vector<int16_t>& samples = voice.Clip->Samples;
    const size_t size = samples.size();
    if (size == 0) {
        return false;
    }
    // Clip samples advanced per output frame: a 22050 Hz clip at pitch 1.5 into 44100 Hz moves
    // 0.75.
    const double step = static_cast<double>(voice.Pitch) * voice.Clip->SampleRate / _outputRate;
    constexpr float SCALE = 1.f / 32768.f;
    for (size_t i = 0; i < frames; ++i) {
        const float target = voice.Paused || voice.Stopping ? 0.f : voice.Volume;
        if (voice.Gain < target) {
            voice.Gain = std::min(target, voice.Gain + _rampStep);
        } else if (voice.Gain > target) {
            voice.Gain = std::max(target, voice.Gain - _rampStep);
        }
        if (voice.Stopping && voice.Gain <= 0.f) {
            return false;
        }
        // The position stays where the fade ended, so Resume continues from there.
        if (voice.Paused && voice.Gain <= 0.f) {
            return true;
        }
        if (voice.Position >= static_cast<double>(size)) {
            if (!voice.Loop) {
                return false;
            }
            // Subtracting the size keeps the fraction: position 100.4 in a 100-sample clip
            // continues at 0.4.
            voice.Position -= static_cast<double>(size);
        }
        const auto at = static_cast<size_t>(voice.Position);
        const auto fraction = static_cast<float>(voice.Position - static_cast<double>(at));
        const float a = static_cast<float>(samples[at]) * SCALE;
        // The last sample blends into the first when looping, otherwise into silence.
        const size_t next = at + 1 < size ? at + 1 : 0;
        const float b = at + 1 < size || voice.Loop ? static_cast<float>(samples[next]) * SCALE : 0.f;
        out[i] += (a + (b - a) * fraction) * voice.Gain;
        voice.Position += step;
    }
    return true;
}

void AudioMixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames, 0.f);
    for (size_t v = 0; v < _voices.size();) {
        if (MixVoice(_voices[v], out, frames)) {
            ++v;
            continue;
        }
        // The last voice fills the gap and the index stays, so the moved voice is mixed next.
        _voices[v] = std::move(_voices.back());
        _voices.pop_back();
    }
    // Clamped only after all voices are summed: 0.8 + 0.7 - 0.6 gives 0.9, where clamping along
    // the way would give 0.4.
    for (size_t i = 0; i < frames; ++i) {
        out[i] = std::clamp(out[i], -1.f, 1.f);
    }
}

} // namespace engine
