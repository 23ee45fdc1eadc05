#pragma once

#include "engine/prefs/IPrefsStore.h"
#include "engine/prefs/PrefsValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Prefs;
}

namespace tenfold {

// Thin front of the engine's stored preferences. Writes change memory only until Save().
// Flags are stored as integers, 1 for true; on reading only 1 is true.
class Database {
public:
    // Works on a private in-memory store (nothing reaches the disk).
    Database();
    // Works on the given preferences, which must outlive this object; null falls back to a private
    // in-memory store.
    explicit Database(engine::Prefs* prefs);

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    virtual bool HasKey(const std::string& key) const;
    // False when the store refused; the changes are kept for the next save.
    virtual bool Save();
    virtual void SetInt(const std::string& key, int32_t value);
    virtual int32_t GetInt(const std::string& key) const;
    virtual void SetFloat(const std::string& key, float value);
    virtual float GetFloat(const std::string& key) const;
    virtual void SetBool(const std::string& key, bool value);
    virtual bool GetBool(const std::string& key) const;
    virtual void SetString(const std::string& key, const std::string& value);
    virtual std::string GetString(const std::string& key) const;

    // The stored entry under `key` whatever its kind, or null.
    virtual const engine::PrefsValue* Find(const std::string& key) const;
    // As Save, and what is saved survives a power loss too; for the progress that matters most.
    virtual bool SaveDurably();
    // The stored entry under `key` is of no use to the game: a copy of it is kept before it is replaced.
    virtual void KeepAside(const std::string& key, const std::string& reason);
    // Set while changes are not reaching the disk, in words for the player.
    virtual std::optional<engine::PrefsSavingProblem> SavingProblem() const;

    virtual ~Database();

private:
    std::unique_ptr<engine::Prefs> _ownPrefs;
    engine::Prefs* _prefs = nullptr;
};

} // namespace tenfold
