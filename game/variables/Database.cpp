/*
 * Forwards each call to a single engine::Prefs, either the one given or one it owns. On top of
 * that it supplies the fallbacks for missing entries (0, or empty text) and the coding of flags as
 * integers.
 */
#include "game/variables/Database.h"

#include "engine/prefs/Prefs.h"

namespace tenfold {

Database::Database() : Database(nullptr) {}

Database::Database(engine::Prefs* prefs) : _prefs(prefs) {
    // Leaves _prefs set in either case, which is why the methods use it without a check. _ownPrefs
    // stays empty when preferences were given, so those are not deleted here.
    if (_prefs == nullptr) {
        _ownPrefs = std::make_unique<engine::Prefs>();
        _prefs = _ownPrefs.get();
    }
}

// Defined here because the header only declares Prefs, and unique_ptr needs the full type to
// delete it.
Database::~Database() = default;

bool Database::HasKey(const std::string& key) const {
    return _prefs->HasKey(key);
}

bool Database::Save() {
    return _prefs->Save();
}

void Database::SetInt(const std::string& key, int32_t value) {
    _prefs->SetInt(key, value);
}

int32_t Database::GetInt(const std::string& key) const {
    return _prefs->GetInt(key, 0);
}

void Database::SetFloat(const std::string& key, float value) {
    _prefs->SetFloat(key, value);
}

float Database::GetFloat(const std::string& key) const {
    return _prefs->GetFloat(key, 0.f);
}

void Database::SetBool(const std::string& key, bool value) {
    _prefs->SetInt(key, value ? 1 : 0);
}

bool Database::GetBool(const std::string& key) const {
    // The same test as in DBManager::LoadBool; the two must agree on what counts as true.
    return _prefs->GetInt(key, 0) == 1;
}

void Database::SetString(const std::string& key, const std::string& value) {
    _prefs->SetString(key, value);
}

std::string Database::GetString(const std::string& key) const {
    return _prefs->GetString(key, {});
}

const engine::PrefsValue* Database::Find(const std::string& key) const {
    return _prefs->Find(key);
}

bool Database::SaveDurably() {
    return _prefs->SaveDurably();
}

void Database::KeepAside(const std::string& key, const std::string& reason) {
    _prefs->KeepAside(key, reason);
}

std::optional<engine::PrefsSavingProblem> Database::SavingProblem() const {
    return _prefs->SavingProblem();
}

} // namespace tenfold
