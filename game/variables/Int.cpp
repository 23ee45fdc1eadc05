/*
 * Holds an integer in memory with its default, and adds to it with wrap-around. Only
 * ResetToDefaultValue goes through the virtual SetValue; the other changes write the fields
 * directly.
 */
#include "game/variables/Int.h"

#include <utility>

namespace tenfold {

Int::Int(std::string name, int32_t defaultValue, bool resetToDefaultOnPlay)
    : Name(std::move(name)), Value(defaultValue), DefaultValue(defaultValue),
      ResetToDefaultOnPlay(resetToDefaultOnPlay) {}

int32_t Int::GetValue() {
    return Value;
}

void Int::SetValue(int32_t value) {
    Value = value;
}

void Int::SetValue(const Int& other) {
    Value = other.Value;
}

void Int::SetDefaultValue(int32_t value) {
    DefaultValue = value;
}

void Int::SetDefaultValue(const Int& other) {
    // Takes the other's current Value, not its default.
    DefaultValue = other.Value;
}

void Int::ResetToDefaultValue() {
    SetValue(DefaultValue);
}

void Int::ApplyChange(int32_t amount) {
    // 2147483647 plus 1 gives -2147483648.
    Value = WrappingAdd(Value, amount);
}

void Int::ApplyChange(const Int& other) {
    Value = WrappingAdd(Value, other.Value);
}

void Int::OnEnable() {
    if (ResetToDefaultOnPlay) {
        Value = DefaultValue;
    }
}

} // namespace tenfold
