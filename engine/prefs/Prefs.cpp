/*
 * Keeps the preferences in memory and records beside them what the store does not have yet. The
 * constructor reads the store once; after that the getters look only at memory, so a value can be
 * read back before it is saved. Setters and deletes update the entries and the pending changes
 * together. Both ways of saving pass those changes to the store and forget them only when it
 * accepts them, so a failed save loses nothing.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"

#include <utility>

namespace engine {

namespace {

template <typename T>
T Read(const std::map<std::string, PrefsValue>& entries, const std::string& key, T fallback) {
    const auto it = entries.find(key);
    if (it == entries.end()) {
        return fallback;
    }
    const T* value = std::get_if<T>(&it->second);
    // No conversion between kinds: an int32_t 3 read as a float gives the fallback, not 3.
    return value != nullptr ? *value : fallback;
}

} // namespace

Prefs::Prefs(std::unique_ptr<IPrefsStore> store) : _store(std::move(store)) {
    if (_store) {
        _entries = _store->LoadAll();
    }
}

bool Prefs::HasKey(const std::string& key) const {
    return _entries.contains(key);
}

int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) const {
    return Read<int32_t>(_entries, key, defaultValue);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
    return Read<float>(_entries, key, defaultValue);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    return Read<std::string>(_entries, key, defaultValue);
}

const PrefsValue* Prefs::Find(const std::string& key) const {
    const auto it = _entries.find(key);
    return it != _entries.end() ? &it->second : nullptr;
}

void Prefs::SetInt(const std::string& key, int32_t value) {
    Put(key, value);
}

void Prefs::SetFloat(const std::string& key, float value) {
    Put(key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

void Prefs::DeleteKey(const std::string& key) {
    // Memory mirrors the store plus pending changes, so a key missing here is missing there too.
    if (_entries.erase(key) == 0) {
        return;
    }
    _changes[key] = std::nullopt;
}

void Prefs::DeleteAll() {
    _entries.clear();
    // Changes made before this point would be wiped by the clear anyway. Changes made afterwards
    // are applied on top of it, so a key set after DeleteAll survives the save.
    _changes.clear();
    _clearPending = true;
}

bool Prefs::Save() {
    return SaveWith(false);
}

bool Prefs::SaveDurably() {
    return SaveWith(true);
}

bool Prefs::SaveWith(bool durably) {
    if (!HasUnsavedChanges()) {
        return true;
    }
    if (_store) {
        const bool stored = durably ? _store->CommitDurably(_changes, _clearPending)
                                    : _store->Commit(_changes, _clearPending);
        if (!stored) {
            // The old count is compared, so only the first failure of a run is logged while the
            // count goes on for the message below.
            if (_failedSaves++ == 0) {
                Log::Error("Could not save " + std::to_string(_changes.size()) +
                           " changed preferences; keeping them for the next save");
            }
            return false;
        }
    }
    if (_failedSaves > 0) {
        Log::Info("Saved the changed preferences after " + std::to_string(_failedSaves) + " failed saves");
        _failedSaves = 0;
    }
    _changes.clear();
    _clearPending = false;
    return true;
}

void Prefs::KeepAside(const std::string& key, const std::string& reason) {
    if (_store) {
        _store->KeepAside(key, reason);
    }
}

std::optional<PrefsSavingProblem> Prefs::SavingProblem() const {
    return _store ? _store->SavingProblem() : std::nullopt;
}

void Prefs::Put(const std::string& key, PrefsValue value) {
    // Copy first, then move: the other way round the pending change would receive a moved-from
    // value.
    _changes[key] = value;
    _entries[key] = std::move(value);
}

} // namespace engine
