#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

namespace tenfold::test {

// A case name for a parameterised suite. Googletest takes only letters, digits and '_', and ctest lists
// the name as it is, so it has to be readable and the same on every run: letters and digits stay, a
// leading minus sign reads "Minus", every other run of characters (a space, a decimal point) becomes
// one '_'.
inline std::string TestName(std::string_view text) {
    std::string name;
    if (text.starts_with('-')) {
        name = "Minus";
        text.remove_prefix(1);
    }
    bool wrote = false;
    bool gap = false;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            gap = wrote;
            continue;
        }
        if (gap) {
            name += '_';
        }
        name += c;
        wrote = true;
        gap = false;
    }
    return name;
}

// A number as a case name, as operator<< writes it: 0.25 reads "0_25", -0.5 reads "Minus0_5".
inline std::string TestName(double number) {
    std::ostringstream text;
    text << number;
    return TestName(text.str());
}

} // namespace tenfold::test
