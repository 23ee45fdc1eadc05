#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace tenfold {

// The values a stored integer may take. A stored value outside it is clamped when loaded, and changes
// stop at its ends instead of wrapping around. The default range is every 32-bit value.
struct IntRange {
    int32_t Min = std::numeric_limits<int32_t>::min();
    int32_t Max = std::numeric_limits<int32_t>::max();

    constexpr bool Contains(int64_t value) const { return value >= Min && value <= Max; }
    constexpr int32_t Clamp(int64_t value) const {
        return static_cast<int32_t>(std::clamp<int64_t>(value, Min, Max));
    }
    std::string Describe() const { return std::to_string(Min) + ".." + std::to_string(Max); }
};

} // namespace tenfold
