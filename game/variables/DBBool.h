#pragma once

#include "game/variables/Bool.h"
#include "game/variables/IDBVariable.h"

#include <string>

namespace tenfold {

// Persisted flag: one integer entry under Key, 1 for true; on reading only 1 is true. Every change
// through its own operations is written and saved at once.
class DBBool : public Bool, public IDBVariable {
public:
    DBBool() = default;
    // Name and Key both take the key.
    explicit DBBool(std::string key, bool defaultValue = false, bool resetToDefaultOnPlay = true);
    ~DBBool() override;

    // On a non-const DBBool this is the plain flag; the const one is the export value (1 or 0).
    using Bool::GetValue;
    void SetValue(bool value) override;
    void SetValue(const Bool& other) override;
    void OnEnable() override;

    // An integer gives true exactly when it is 1; a flag is taken as is; any other value re-saves the
    // current one.
    void Update(const DBValue& value) override;
    DBValue GetValue() const override;

    // The stored value when the key is set and stored with the right kind; else the default (reset on
    // play) or false. An entry of another kind is logged and kept aside.
    // Never writes.
    void Load();
    // Writes Value under Key; a variable without a key is never stored.
    void Save();

    std::string Key;
};

} // namespace tenfold
