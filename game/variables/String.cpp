/*
 * Holds a text in memory with its default, to which it returns on request or, if so flagged, when
 * enabled.
 */
#include "game/variables/String.h"

#include <utility>

namespace tenfold {

// Value is declared before DefaultValue and so copies the text before it is moved away; swapping
// the members would leave Value reading a moved-from string.
String::String(std::string name, std::string defaultValue, bool resetToDefaultOnPlay)
    : Name(std::move(name)), Value(defaultValue), DefaultValue(std::move(defaultValue)),
      ResetToDefaultOnPlay(resetToDefaultOnPlay) {}

void String::SetValue(const std::string& value) {
    Value = value;
}

void String::SetValue(const String& other) {
    Value = other.Value;
}

void String::ResetToDefault() {
    Value = DefaultValue;
}

void String::OnEnable() {
    if (ResetToDefaultOnPlay) {
        Value = DefaultValue;
    }
}

} // namespace tenfold
