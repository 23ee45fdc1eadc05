#pragma once

#include <string>

namespace tenfold {

// Shared flag asset (see Int for the sharing rules and the non-const GetValue()).
class Bool {
public:
    Bool() = default;
    explicit Bool(std::string name, bool defaultValue = false, bool resetToDefaultOnPlay = true);

    Bool(const Bool&) = delete;
    Bool& operator=(const Bool&) = delete;

    virtual void SetValue(bool value);
    virtual void SetValue(const Bool& other);
    virtual void SetDefaultValue(bool value);

    // Called when the asset is enabled at the start of a run.
    virtual void OnEnable();

    virtual ~Bool() = default;

    bool GetValue() { return Value; }
    operator bool() const { return Value; }

    std::string Name;
    bool Value = false;
    bool DefaultValue = false;
    bool ResetToDefaultOnPlay = true;
};

} // namespace tenfold
