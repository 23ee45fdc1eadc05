#pragma once

#include "game/variables/IDBVariable.h"
#include "game/variables/Int.h"
#include "game/variables/IntRange.h"

#include <string>
#include <utility>

namespace tenfold {

// Persisted integer: one integer entry under Key. Every change through its own operations is written
// and saved at once. Its value stays within Range: a stored value outside it is clamped (and logged) when
// loaded, a value set outside it is clamped, and changes saturate at its ends instead of wrapping.
class DBInt : public Int, public IDBVariable {
public:
    DBInt() = default;
    // Name and Key both take the key.
    explicit DBInt(std::string key, int32_t defaultValue = 0, bool resetToDefaultOnPlay = true,
                   IntRange range = {});
    ~DBInt() override;

    // On a non-const DBInt this is the plain value; the const one is the export value.
    using Int::GetValue;
    void SetValue(int32_t value) override;
    void SetValue(const Int& other) override;
    void ApplyChange(int32_t amount) override;
    void ApplyChange(const Int& other) override;
    void OnEnable() override;

    // Integers (64-bit ones cut to 32 bits, then kept within Range) are taken; any other value re-saves
    // the current one.
    void Update(const DBValue& value) override;
    DBValue GetValue() const override;

    // The stored value when the key is set and an integer is stored under it; else the default (reset on
    // play) or 0. An entry of another kind is logged and kept aside. Never writes.
    void Load();
    void Refresh() { Load(); }
    // Writes Value under Key; a variable without a key is never stored.
    void Save();
    const std::string& GetKey() const { return Key; }
    void SetKey(std::string key) { Key = std::move(key); }

    std::string Key;
    IntRange Range;
    // Its saves survive a power loss too, not only a killed process (the level reached).
    bool Durable = false;

private:
    void SetClamped(int64_t value);
};

} // namespace tenfold
