#pragma once

#include "engine/prefs/IPrefsStore.h"
#include "engine/prefs/PrefsValue.h"

#include <map>
#include <memory>
#include <optional>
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
    // The entry under `key` whatever its kind, or null; valid until the next change.
    const PrefsValue* Find(const std::string& key) const;

    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every change since the last successful save; false (and the changes kept for the next
    // try) when the store refused.
    bool Save();
    // As Save, and what is saved survives a power loss too (see IPrefsStore::CommitDurably).
    bool SaveDurably();
    bool HasUnsavedChanges() const { return _clearPending || !_changes.empty(); }
    size_t UnsavedChangeCount() const { return _changes.size(); }

    // The stored entry under `key` is of no use to its reader: the store keeps a copy of it before it is
    // first replaced, so nothing the player had is lost for good.
    void KeepAside(const std::string& key, const std::string& reason);
    // Set while changes are not reaching the disk; null without a store.
    std::optional<PrefsSavingProblem> SavingProblem() const;

private:
    void Put(const std::string& key, PrefsValue value);
    bool SaveWith(bool durably);

    std::unique_ptr<IPrefsStore> _store;
    std::map<std::string, PrefsValue> _entries;
    IPrefsStore::Changes _changes;
    bool _clearPending = false;
    // Failed saves in a row; only the first of a run is logged, the store tells why.
    int _failedSaves = 0;
};

} // namespace engine
