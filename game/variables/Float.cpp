/*
 * Holds a float in memory with its default; both kinds of change write Value directly, and nothing
 * is stored or announced.
 */
#include "game/variables/Float.h"

#include <utility>

namespace tenfold {

Float::Float(std::string name, float defaultValue, bool resetToDefaultOnPlay)
    : Name(std::move(name)), Value(defaultValue), DefaultValue(defaultValue),
      ResetToDefaultOnPlay(resetToDefaultOnPlay) {}

float Float::GetValue() {
    return Value;
}

void Float::SetValue(float value) {
    Value = value;
}

void Float::SetValue(const Float& other) {
    Value = other.Value;
}

void Float::ApplyChange(float amount) {
    Value += amount;
}

void Float::ApplyChange(const Float& other) {
    Value += other.Value;
}

void Float::OnEnable() {
    // Without the flag, Value carries over from before the asset was enabled.
    if (ResetToDefaultOnPlay) {
        Value = DefaultValue;
    }
}

} // namespace tenfold
