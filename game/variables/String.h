#pragma once

#include <string>

namespace tenfold {

// Shared text asset (see Int for the sharing rules and the non-const GetValue()).
class String {
public:
    String() = default;
    explicit String(std::string name, std::string defaultValue = {}, bool resetToDefaultOnPlay = true);

    String(const String&) = delete;
    String& operator=(const String&) = delete;

    virtual void SetValue(const std::string& value);
    virtual void SetValue(const String& other);
    // Assigns Value directly: on a persisted text the reset is not stored.
    virtual void ResetToDefault();

    // Called when the asset is enabled at the start of a run.
    virtual void OnEnable();

    virtual ~String() = default;

    const std::string& GetValue() { return Value; }
    operator const std::string&() const { return Value; }

    std::string Name;
    std::string Value;
    std::string DefaultValue;
    bool ResetToDefaultOnPlay = true;
};

} // namespace tenfold
