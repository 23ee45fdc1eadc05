#pragma once

#include "engine/audio/AudioClip.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The clips a run can play, by identifier. An identifier is the text of a clip's path before its first "."
// ("Merge1.wav" and "Merge1" name the same clip), so configuration may name clips as files while nothing is
// loaded from disk. A clip is registered either as ready PCM or as a maker with its length: the length is
// known at once (sources and completion watchers need it), the samples are made the first time a device asks
// for them, so a run that never plays (headless, tests) never synthesises.
//
// Main thread only. Made PCM is shared and never changed, so a mixing thread may read what it was handed.
class ClipRegistry {
public:
    using Maker = std::function<AudioClip()>;

    // The identifier of a clip path: the text before the first "." (all of it when there is none).
    static std::string ClipId(std::string_view path);

    // Registers (or replaces) a clip under ClipId(name).
    void Register(std::string_view name, AudioClip clip);
    // Registers (or replaces) a clip made on first use; `lengthSeconds` must be the length the maker makes.
    void Register(std::string_view name, double lengthSeconds, Maker make);

    // Whether ClipId(name) names a registered clip.
    bool Contains(std::string_view name) const;
    // The clip's length in seconds; 0 for an unknown clip (which plays as silence). The first lookup of each
    // unknown identifier logs one warning naming it.
    double Length(std::string_view name) const;
    // The samples, made now when the clip was registered with a maker; null for an unknown clip.
    std::shared_ptr<const AudioClip> Pcm(std::string_view name);
    // Makes every clip registered with a maker that is not made yet.
    void MakeAll();

    // Registered identifiers, sorted.
    std::vector<std::string> Ids() const;
    // Bytes of PCM made so far.
    size_t MemoryBytes() const;

private:
    struct Entry {
        double Length = 0.0;
        Maker Make;
        std::shared_ptr<const AudioClip> Made;
    };

    const Entry* Find(std::string_view name) const;

    std::map<std::string, Entry, std::less<>> _clips;
    mutable std::set<std::string, std::less<>> _reportedUnknown;
};

} // namespace engine
