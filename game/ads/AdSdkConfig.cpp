/*
 * Checks the form of the SDK settings, not whether an SDK accepts them. Problems passes each
 * setting to Check with its length and a character test, and Check appends a message on failure. A
 * failure does not end the run, so one call reports every malformed setting, in the order checked.
 */
#include "game/ads/AdSdkConfig.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace tenfold {

namespace {

constexpr size_t SDK_KEY_LENGTH = 86;
constexpr size_t AD_UNIT_LENGTH = 16;
constexpr size_t APP_TOKEN_LENGTH = 12;

// Plain ASCII ranges, so the locale plays no part and a char with a negative value is simply
// refused.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsLetter(char c) {
    return IsLower(c) || (c >= 'A' && c <= 'Z');
}
bool IsKeyChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '-';
}
bool IsLowerHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f');
}
bool IsTokenChar(char c) {
    return IsLower(c) || IsDigit(c);
}
bool IsAnyChar(char) {
    return true;
}

void Check(std::vector<std::string>& problems, std::string_view name, const std::string& value, size_t length,
           bool (*allowed)(char), std::string_view what) {
    // The length test also catches an empty value, for which all_of alone would return true.
    if (value.size() == length && std::all_of(value.begin(), value.end(), allowed)) {
        return;
    }
    // Quoting the actual length tells the two failures apart: a 16-character id with one uppercase
    // letter still reads "(16 characters)", so the fault is in its characters.
    problems.push_back(std::string(name) + " must be " + std::to_string(length) + " " + std::string(what) +
                       "; it is \"" + value + "\" (" + std::to_string(value.size()) + " characters)");
}

} // namespace

std::vector<std::string> AdSdkConfig::Problems() const {
    std::vector<std::string> problems;
    Check(problems, "SDK_KEY", SDK_KEY, SDK_KEY_LENGTH, IsKeyChar, "letters, digits or hyphens");
    Check(problems, "REWARDED_AD_ID", REWARDED_AD_ID, AD_UNIT_LENGTH, IsLowerHex,
          "lowercase hexadecimal digits");
    Check(problems, "INTER_AD_ID", INTER_AD_ID, AD_UNIT_LENGTH, IsLowerHex, "lowercase hexadecimal digits");
    Check(problems, "APPOPEN_AD_ID", APPOPEN_AD_ID, AD_UNIT_LENGTH, IsAnyChar, "characters");
    Check(problems, "BANNER_AD_ID", BANNER_AD_ID, AD_UNIT_LENGTH, IsLowerHex, "lowercase hexadecimal digits");
    Check(problems, "ATTRIBUTION_APP_TOKEN", ATTRIBUTION_APP_TOKEN, APP_TOKEN_LENGTH, IsTokenChar,
          "lowercase letters or digits");
    return problems;
}

} // namespace tenfold
