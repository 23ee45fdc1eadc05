/*
 * Maps identifiers to clip lengths and samples, making the samples at the first request and
 * caching them. Every lookup and registration reduces its name through ClipId first, so map keys
 * never hold a dot. Length answers from the entry alone and runs no maker; Pcm is where makers
 * run.
 */
#include "engine/audio/ClipRegistry.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

std::string ClipRegistry::ClipId(std::string_view path) {
    // With no dot, find gives npos and substr keeps everything. Folders stay in the identifier:
    // "ui/Pop.wav" becomes "ui/Pop".
    return std::string(path.substr(0, path.find('.')));
}

void ClipRegistry::Register(std::string_view name, AudioClip clip) {
    Entry entry;
    // Read before the clip is moved from on the next line.
    entry.Length = clip.LengthSeconds();
    entry.Made = std::make_shared<const AudioClip>(std::move(clip));
    _clips.insert_or_assign(ClipId(name), std::move(entry));
}

void ClipRegistry::Register(std::string_view name, double lengthSeconds, Maker make) {
    Entry entry;
    entry.Length = lengthSeconds;
    entry.Make = std::move(make);
    // Replacing an entry drops the samples cached under that identifier; holders of the old shared
    // pointer keep theirs.
    _clips.insert_or_assign(ClipId(name), std::move(entry));
}

const ClipRegistry::Entry* ClipRegistry::Find(std::string_view name) const {
    const auto it = _clips.find(ClipId(name));
    return it == _clips.end() ? nullptr : &it->second;
}

bool ClipRegistry::Contains(std::string_view name) const {
    return Find(name) != nullptr;
}

double ClipRegistry::Length(std::string_view name) const {
    if (const Entry* entry = Find(name)) {
        return entry->Length;
    }
    const std::string id = ClipId(name);
    // The insert succeeds once per identifier, which limits the warning to one even when the
    // length is asked for every frame.
    if (_reportedUnknown.insert(id).second) {
        Log::Warning("Audio: no clip named '" + id + "' (from '" + std::string(name) +
                     "'); it plays as silence");
    }
    return 0.0;
}

std::shared_ptr<const AudioClip> ClipRegistry::Pcm(std::string_view name) {
    const auto it = _clips.find(ClipId(name));
    // The call to Length is made only for its one-time warning.
    if (it == _clips.end()) {
        (void)Length(name);
        return nullptr;
    }
    Entry& entry = it->second;
    if (!entry.Made && entry.Make) {
        AudioClip made = entry.Make();
        // A maker that disagrees with its declared length would end sources early or late; say so once.
        if (std::abs(made.LengthSeconds() - entry.Length) > 0.01) {
            Log::Warning("Audio: clip '" + it->first + "' was declared " + std::to_string(entry.Length) +
                         " s long but made " + std::to_string(made.LengthSeconds()) + " s");
        }
        entry.Made = std::make_shared<const AudioClip>(std::move(made));
    }
    return entry.Made;
}

void ClipRegistry::MakeAll() {
    for (const auto& [id, entry] : _clips) {
        // Pcm fills in the entry but adds or removes no key, so calling it during this iteration
        // is valid.
        if (!entry.Made) {
            (void)Pcm(id);
        }
    }
}

std::vector<std::string> ClipRegistry::Ids() const {
    std::vector<std::string> ids;
    ids.reserve(_clips.size());
    for (const auto& [id, entry] : _clips) {
        ids.push_back(id);
    }
    return ids;
}

size_t ClipRegistry::MemoryBytes() const {
    size_t bytes = 0;
    for (const auto& [id, entry] : _clips) {
        if (entry.Made) {
            bytes += entry.Made->MemoryBytes();
        }
    }
    return bytes;
}

} // namespace engine
