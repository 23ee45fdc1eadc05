#pragma once

#include <string>

namespace tenfold {

class IAudioDriver;

// Base of the sound sets: hands each request to an audio driver. A play borrows a fresh effect driver
// (AudioDriver); stop, pause, resume and the changes reach the driver that plays the clip, found in the
// active map, and do nothing when none does. An empty identifier names no clip and plays nothing.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // The driver the next play uses (null when none can be made). Effects take a new one each time.
    virtual IAudioDriver* AudioDriver();

    virtual void PlaySound(const std::string& id);
    virtual void PlaySound(const std::string& id, float volume);
    virtual void PlaySound(const std::string& id, float volume, float pitch);
    virtual void PlaySoundWithPitch(const std::string& id, float pitch);
    virtual void PauseSound(const std::string& id);
    virtual void ResumeSound(const std::string& id);

    void ChangeSound(const std::string& id, const std::string& previousSoundId);
    void ChangePitch(const std::string& id, float pitch);
    void ChangeVolume(const std::string& id, float volume);
    void StopSound(const std::string& id);

protected:
    // The driver that plays `id` for stops, pauses and changes: the active one for effects.
    virtual IAudioDriver* DriverPlaying(const std::string& id);
    // Whether plays go ahead (the sound switch, for effects).
    virtual bool MayPlay() const { return true; }

    IAudioDriver* _audioDriver = nullptr;
};

} // namespace tenfold
