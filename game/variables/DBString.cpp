/*
 * Keeps a text variable and its store entry in step through DBManager. Enabling loads the stored
 * text, both SetValue forms end in Save, and destruction takes the variable off the registry. With
 * an empty Key nothing is read or written, and the text lives in memory only.
 */
#include "game/variables/DBString.h"

#include "game/variables/DBManager.h"

#include <optional>
#include <utility>

namespace tenfold {

// The base is initialised before Key, so it has to copy the key; only then may Key take it by
// move.
DBString::DBString(std::string key, std::string defaultValue, bool resetToDefaultOnPlay)
    : String(key, std::move(defaultValue), resetToDefaultOnPlay), Key(std::move(key)) {}

DBString::~DBString() {
    DBManager::ForgetVariable(this);
}

void DBString::SetValue(const std::string& value) {
    Value = value;
    Save();
}

void DBString::SetValue(const String& other) {
    SetValue(other.Value);
}

void DBString::OnEnable() {
    Load();
}

void DBString::Update(const DBValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) {
        // Goes through SetValue, so an imported text is written to the store as well.
        SetValue(*s);
    }
}

DBValue DBString::GetValue() const {
    return Value;
}

void DBString::Load() {
    if (!Key.empty()) {
        if (std::optional<std::string> stored = DBManager::LoadString(this, Key)) {
            Value = std::move(*stored);
            return;
        }
    }
    Value = ResetToDefaultOnPlay ? DefaultValue : std::string();
}

void DBString::Save() {
    if (Key.empty()) {
        return;
    }
    DBManager::SetString(this, Key, Value);
}

} // namespace tenfold
