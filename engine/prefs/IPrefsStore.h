#pragma once

#include "engine/prefs/PrefsValue.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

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
};

} // namespace engine
