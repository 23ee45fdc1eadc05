/*
 * Ties a float to a stored entry. Setters and changes end in Save, which hands the value to
 * DBManager, while enabling only loads. Values from outside come in through Update and take the
 * same saving path.
 */
#include "game/variables/DBFloat.h"

#include "game/variables/DBManager.h"

#include <optional>
#include <utility>

namespace tenfold {

DBFloat::DBFloat(std::string key, float defaultValue, bool resetToDefaultOnPlay)
    : Float(key, defaultValue, resetToDefaultOnPlay), Key(std::move(key)) {}

DBFloat::~DBFloat() {
    // Load and Save pass this object's address to DBManager, so it is told to forget the variable
    // before the object is gone.
    DBManager::ForgetVariable(this);
}

void DBFloat::SetValue(float value) {
    Value = value;
    Save();
}

void DBFloat::SetValue(const Float& other) {
    SetValue(other.Value);
}

void DBFloat::ApplyChange(float amount) {
    Value += amount;
    Save();
}

void DBFloat::ApplyChange(const Float& other) {
    ApplyChange(other.Value);
}

void DBFloat::OnEnable() {
    Load();
}

void DBFloat::Update(const DBValue& value) {
    if (const auto* f = std::get_if<float>(&value)) {
        SetValue(*f);
    } else if (const auto* d = std::get_if<double>(&value)) {
        SetValue(NarrowToFloat(*d));
    } else if (const auto* i = std::get_if<int32_t>(&value)) {
        // Integers beyond 2^24 may be rounded here: 16777217 becomes 16777216.
        SetValue(static_cast<float>(*i));
    }
}

DBValue DBFloat::GetValue() const {
    return Value;
}

void DBFloat::Load() {
    if (!Key.empty()) {
        if (const std::optional<float> stored = DBManager::LoadFloat(this, Key)) {
            Value = *stored;
            return;
        }
    }
    Value = ResetToDefaultOnPlay ? DefaultValue : 0.f;
}

void DBFloat::Save() {
    if (Key.empty()) {
        return;
    }
    DBManager::SetFloat(this, Key, Value);
}

} // namespace tenfold
