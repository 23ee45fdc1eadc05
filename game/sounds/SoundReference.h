#pragma once

#include <string>
#include <utility>

namespace tenfold {

// A clip named by its path in configuration ("Merge1.wav"). Its identifier is the text before the first
// "." (all of it when there is none); an empty reference names no clip and plays nothing.
struct SoundReference {
    SoundReference() = default;
    SoundReference(std::string audioClip) : AudioClip(std::move(audioClip)) {}
    SoundReference(const char* audioClip) : AudioClip(audioClip) {}

    std::string Clip() const { return AudioClip.substr(0, AudioClip.find('.')); }
    operator std::string() const { return Clip(); }
    bool IsEmpty() const { return Clip().empty(); }

    std::string AudioClip;
};

} // namespace tenfold
