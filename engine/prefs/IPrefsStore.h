#pragma once

#include "engine/prefs/PrefsValue.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

// Why changes are not reaching the disk: a few calm words for the player ("the disk is full") and the
// file concerned. The log has the technical detail.
struct PrefsSavingProblem {
    std::string Reason;
    std::string Path;
    bool operator==(const PrefsSavingProblem&) const = default;
};

// The durable side of Prefs. Prefs keeps every entry in memory and hands the store only what changed.
class IPrefsStore {
public:
    // A change of one key: a value to write, or nullopt to delete the key.
    using Changes = std::map<std::string, std::optional<PrefsValue>>;

    virtual ~IPrefsStore() = default;
    // Reads every entry. A store that cannot be read recovers (for example by moving the damaged file
    // aside) and returns what it could, never throwing.
    virtual std::map<std::string, PrefsValue> LoadAll() = 0;
    // Writes all changes atomically: either all of them reach the store or none. `clearFirst` empties the
    // store before applying them (after DeleteAll).
    virtual bool Commit(const Changes& changes, bool clearFirst) = 0;
    // As Commit, and the result survives a power loss, not only a killed process. Costs a flush to the
    // disk, so it is kept for the saves that matter most.
    virtual bool CommitDurably(const Changes& changes, bool clearFirst) {
        return Commit(changes, clearFirst);
    }
    // The stored entry under `key` was not usable by the game (a value of the wrong kind): the store keeps
    // a copy of it somewhere a person can find it before anything replaces or deletes it.
    virtual void KeepAside(const std::string& key, const std::string& reason) {
        (void)key;
        (void)reason;
    }
    // Set while changes are not reaching the disk (the last save failed, or no writable file is open).
    virtual std::optional<PrefsSavingProblem> SavingProblem() const { return std::nullopt; }
};

} // namespace engine
