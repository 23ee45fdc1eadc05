#pragma once

#include "game/variables/DBValue.h"

namespace tenfold {

// A variable that mirrors its value into the device store, as the store gateway sees it.
class IDBVariable {
public:
    // Takes a value of any type from an import.
    virtual void Update(const DBValue& value) = 0;
    // The current value for an export.
    virtual DBValue GetValue() const = 0;

    virtual ~IDBVariable() = default;
};

} // namespace tenfold
