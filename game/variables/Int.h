#pragma once

#include <cstdint>
#include <string>

namespace tenfold {

// Shared integer value asset. Components that hold the same asset share one value; nothing is
// notified on change, readers read Value when they need it.
//
// GetValue() is non-const so that the persisted form can also offer the const import/export
// GetValue() of IDBVariable; read through a const reference with Value or the conversion.
class Int {
public:
    Int() = default;
    explicit Int(std::string name, int32_t defaultValue = 0, bool resetToDefaultOnPlay = true);

    Int(const Int&) = delete;
    Int& operator=(const Int&) = delete;

    virtual int32_t GetValue();
    virtual void SetValue(int32_t value);
    virtual void SetValue(const Int& other);
    virtual void SetDefaultValue(int32_t value);
    virtual void SetDefaultValue(const Int& other);
    // Goes through the virtual SetValue so that a persisted integer stores the reset as well.
    virtual void ResetToDefaultValue();
    virtual void ApplyChange(int32_t amount);
    virtual void ApplyChange(const Int& other);

    // Called when the asset is enabled at the start of a run.
    virtual void OnEnable();

    virtual ~Int() = default;

    operator int32_t() const { return Value; }

    std::string Name;
    int32_t Value = 0;
    int32_t DefaultValue = 0;
    bool ResetToDefaultOnPlay = true;

protected:
    // Wraps around on overflow instead of being undefined.
    static int32_t WrappingAdd(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
};

} // namespace tenfold
