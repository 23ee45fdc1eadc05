#pragma once

#include <string>

namespace tenfold {

// What a sound set hands its requests to: one audio source that plays one clip at a time. Identifiers
// are clip identifiers (SoundReference::Clip); volumes run from 0 to 1, a pitch of 2 is an octave up.
class IAudioDriver {
public:
    virtual ~IAudioDriver() = default;

    virtual void PlaySound(const std::string& id) = 0;
    virtual void PlaySound(const std::string& id, float volume) = 0;
    virtual void PlaySound(const std::string& id, float volume, float pitch) = 0;
    virtual void PlaySoundWithPitch(const std::string& id, float pitch) = 0;
    // Fades out what plays and plays `id` once it is silent; plays at once when nothing played yet.
    virtual void ChangeSound(const std::string& id, const std::string& previousSoundId) = 0;
    virtual void ChangePitch(const std::string& id, float pitch) = 0;
    virtual void ChangeVolume(const std::string& id, float volume) = 0;
    // These act only while `id` is the clip on the source.
    virtual void StopSound(const std::string& id) = 0;
    virtual void Pause(const std::string& id) = 0;
    virtual void Resume(const std::string& id) = 0;
};

} // namespace tenfold
