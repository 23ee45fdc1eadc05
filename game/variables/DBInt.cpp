/*
 * Ties an integer to a stored entry and holds it within Range. Setters and changes meet in
 * SetClamped, the one place that clamps, assigns and saves; enabling loads instead and saves
 * nothing.
 */
#include "game/variables/DBInt.h"

#include "engine/core/Log.h"
#include "game/variables/DBManager.h"

#include <utility>

namespace tenfold {

DBInt::DBInt(std::string key, int32_t defaultValue, bool resetToDefaultOnPlay, IntRange range)
    : Int(key, defaultValue, resetToDefaultOnPlay), Key(std::move(key)), Range(range) {}

DBInt::~DBInt() {
    DBManager::ForgetVariable(this);
}

void DBInt::SetValue(int32_t value) {
    // Only a direct set is logged when it misses the range; ApplyChange clamps silently.
    if (!Range.Contains(value)) {
        engine::Log::Warning("[WARN][DBM] " + Key + " set to " + std::to_string(value) + ", outside " +
                             Range.Describe() + "; keeping " + std::to_string(Range.Clamp(value)));
    }
    SetClamped(value);
}

void DBInt::SetClamped(int64_t value) {
    Value = Range.Clamp(value);
    Save();
}

void DBInt::SetValue(const Int& other) {
    SetValue(other.Value);
}

// The sum is made in 64 bits, so 2147483647 plus 1 is 2147483648 and is clamped, where a 32-bit
// sum would overflow.
void DBInt::ApplyChange(int32_t amount) {
    // Counters stop at the end of their range: a lifetime count never turns negative.
    SetClamped(int64_t{Value} + amount);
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
    if (!Key.empty()) {
        if (const std::optional<int32_t> stored = DBManager::LoadInt(this, Key, Range)) {
            Value = *stored;
            return;
        }
    }
    // The fallback is clamped too, since 0 or the default may lie outside: a range of 1 to 10
    // turns 0 into 1.
    Value = Range.Clamp(ResetToDefaultOnPlay ? DefaultValue : 0);
}

void DBInt::Save() {
    if (Key.empty()) {
        return;
    }
    if (Durable) {
        DBManager::SetIntDurably(this, Key, Value);
        return;
    }
    DBManager::SetInt(this, Key, Value);
}

} // namespace tenfold
