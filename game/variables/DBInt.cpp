#include "game/variables/DBInt.h"

#include "game/variables/DBManager.h"

#include <utility>

namespace tenfold {

DBInt::DBInt(std::string key, int32_t defaultValue, bool resetToDefaultOnPlay)
    : Int(key, defaultValue, resetToDefaultOnPlay), Key(std::move(key)) {}

DBInt::~DBInt() {
    DBManager::ForgetVariable(this);
}

void DBInt::SetValue(int32_t value) {
    Value = value;
    Save();
}

void DBInt::SetValue(const Int& other) {
    SetValue(other.Value);
}

void DBInt::ApplyChange(int32_t amount) {
    Value = WrappingAdd(Value, amount);
    Save();
}

void DBInt::ApplyChange(const Int& other) {
    ApplyChange(other.Value);
}

void DBInt::OnEnable() {
    Load();
}

void DBInt::Update(const DBValue& value) {
    if (const auto* v = std::get_if<int32_t>(&value)) {
        SetValue(*v);
        return;
    }
    if (const auto* v64 = std::get_if<int64_t>(&value)) {
        SetValue(static_cast<int32_t>(*v64));
        return;
    }
    SetValue(Value);
}

DBValue DBInt::GetValue() const {
    return Value;
}

void DBInt::Load() {
    if (!Key.empty() && DBManager::HasKey(this, Key)) {
        Value = DBManager::GetInt(this, Key);
        return;
    }
    Value = ResetToDefaultOnPlay ? DefaultValue : 0;
}

void DBInt::Save() {
    if (Key.empty()) {
        return;
    }
    DBManager::SetInt(this, Key, Value);
}

} // namespace tenfold
