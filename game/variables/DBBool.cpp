/*
 * Ties a flag to a stored entry: setters change the value and then save it, while enabling loads
 * it without writing back.
 */
#include "game/variables/DBBool.h"

#include "game/variables/DBManager.h"

#include <optional>
#include <utility>

namespace tenfold {

// The base is built before Key, so it must take a copy of `key`; moving is possible only
// afterwards.
DBBool::DBBool(std::string key, bool defaultValue, bool resetToDefaultOnPlay)
    : Bool(key, defaultValue, resetToDefaultOnPlay), Key(std::move(key)) {}

DBBool::~DBBool() {
    DBManager::ForgetVariable(this);
}

void DBBool::SetValue(bool value) {
    Value = value;
    Save();
}

void DBBool::SetValue(const Bool& other) {
    SetValue(other.Value);
}

void DBBool::OnEnable() {
    Load();
}

void DBBool::Update(const DBValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
        SetValue(*i == 1);
    } else if (const auto* i64 = std::get_if<int64_t>(&value)) {
        SetValue(*i64 == 1);
    } else if (const auto* b = std::get_if<bool>(&value)) {
        SetValue(*b);
    } else {
        SetValue(Value);
    }
}

DBValue DBBool::GetValue() const {
    // Both literals are ints, so the export holds an integer, not a flag, and Update reads it back
    // through its first branch.
    return Value ? 1 : 0;
}

void DBBool::Load() {
    if (!Key.empty()) {
        if (const std::optional<bool> stored = DBManager::LoadBool(this, Key)) {
            Value = *stored;
            return;
        }
    }
    Value = ResetToDefaultOnPlay && DefaultValue;
}

void DBBool::Save() {
    if (Key.empty()) {
        return;
    }
    DBManager::SetBool(this, Key, Value);
}

} // namespace tenfold
