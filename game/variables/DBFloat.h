#pragma once

#include "game/variables/Float.h"
#include "game/variables/IDBVariable.h"

#include <string>

namespace tenfold {

// Persisted float: one float entry under Key. Changes are written at once but reach the disk only
// with the next save (any integer or flag write, or application close).
class DBFloat : public Float, public IDBVariable {
public:
    DBFloat() = default;
    // Name and Key both take the key.
    explicit DBFloat(std::string key, float defaultValue = 0.f, bool resetToDefaultOnPlay = true);
    ~DBFloat() override;

    // On a non-const DBFloat this is the plain value; the const one is the export value.
    using Float::GetValue;
    void SetValue(float value) override;
    void SetValue(const Float& other) override;
    void ApplyChange(float amount) override;
    void ApplyChange(const Float& other) override;
    void OnEnable() override;

    // Floats (doubles narrowed) and 32-bit integers are taken; anything else is ignored.
    void Update(const DBValue& value) override;
    DBValue GetValue() const override;

    // The stored value when the key is set and stored with the right kind; else the default (reset on
    // play) or 0. An entry of another kind is logged and kept aside.
    // Never writes.
    void Load();
    // Writes Value under Key; a variable without a key is never stored.
    void Save();

    std::string Key;
};

} // namespace tenfold
