/*
 * Keeps a flag apart from its default: setting either leaves the other alone, and enabling copies
 * the default over the flag only when resetting is on.
 */
#include "game/variables/Bool.h"

#include <utility>

namespace tenfold {

Bool::Bool(std::string name, bool defaultValue, bool resetToDefaultOnPlay)
    : Name(std::move(name)), Value(defaultValue), DefaultValue(defaultValue),
      ResetToDefaultOnPlay(resetToDefaultOnPlay) {}

void Bool::SetValue(bool value) {
    Value = value;
}

void Bool::SetValue(const Bool& other) {
    Value = other.Value;
}

void Bool::SetDefaultValue(bool value) {
    DefaultValue = value;
}

void Bool::OnEnable() {
    if (ResetToDefaultOnPlay) {
        Value = DefaultValue;
    }
}

} // namespace tenfold
