#pragma once

#include "game/variables/IDBVariable.h"
#include "game/variables/String.h"

#include <string>

namespace tenfold {

// Persisted text: one text entry under Key. Changes are written at once but reach the disk only with
// the next save (any integer or flag write, or application close).
class DBString : public String, public IDBVariable {
public:
    DBString() = default;
    // Name and Key both take the key.
    explicit DBString(std::string key, std::string defaultValue = {}, bool resetToDefaultOnPlay = true);
    ~DBString() override;

    // On a non-const DBString this is the plain text; the const one is the export value.
    using String::GetValue;
    void SetValue(const std::string& value) override;
    void SetValue(const String& other) override;
    void OnEnable() override;

    // Text is taken; anything else is ignored.
    void Update(const DBValue& value) override;
    DBValue GetValue() const override;

    // The stored value when the key is set and stored with the right kind; else the default (reset on
    // play) or empty. An entry of another kind is logged and kept aside.
    // Never writes.
    void Load();
    void Refresh() { Load(); }
    // Writes Value under Key; a variable without a key is never stored.
    void Save();
    const std::string& GetKey() const { return Key; }

    std::string Key;
};

} // namespace tenfold
