/*
 * Holds one variation count, 0 until set.
 */
#pragma once

#include <cstdint>

namespace tenfold {

struct GoalsInfo {
    int32_t Variations = 0;
};

} // namespace tenfold
