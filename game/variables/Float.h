#pragma once

#include <string>

namespace tenfold {

// Shared float value asset (see Int for the sharing rules and the non-const GetValue()).
class Float {
public:
    Float() = default;
    explicit Float(std::string name, float defaultValue = 0.f, bool resetToDefaultOnPlay = true);

    Float(const Float&) = delete;
    Float& operator=(const Float&) = delete;

    virtual float GetValue();
    virtual void SetValue(float value);
    virtual void SetValue(const Float& other);
    virtual void ApplyChange(float amount);
    virtual void ApplyChange(const Float& other);

    // Called when the asset is enabled at the start of a run.
    virtual void OnEnable();

    virtual ~Float() = default;

    operator float() const { return Value; }

    std::string Name;
    float Value = 0.f;
    float DefaultValue = 0.f;
    bool ResetToDefaultOnPlay = true;
};

} // namespace tenfold
