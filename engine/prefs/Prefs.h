#pragma once

#include "engine/prefs/IPrefsStore.h"
#include "engine/prefs/PrefsValue.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// Stored preferences: integer, float and text entries under text keys. Writes change memory only;
// Save() hands every changed entry to the store in one transaction. Without a store (tests) it is a
// plain in-memory map and Save() always succeeds.
class Prefs {
public:
    Prefs() = default;
    explicit Prefs(std::unique_ptr<IPrefsStore> store);

    bool HasKey(const std::string& key) const;
    // A missing entry, or one of another kind, reads as the given default.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;

    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every change since the last successful save; false (and the changes kept for the next
    // try) when the store refused.
    bool Save();
    bool HasUnsavedChanges() const { return _clearPending || !_changes.empty(); }

private:
    void Put(const std::string& key, PrefsValue value);

    std::unique_ptr<IPrefsStore> _store;
    std::map<std::string, PrefsValue> _entries;
    IPrefsStore::Changes _changes;
    bool _clearPending = false;
};

} // namespace engine
