#pragma once

#include <cstdint>

namespace tenfold {

// The kind of a goal target. Kinds 0 to 4 index the short style list of the colour configuration,
// which gives each kind its picture on the goal display.
enum class GoalType : int32_t {
    CollectAny = -1,
    Type1 = 0,
    Type2 = 1,
    Type3 = 2,
    Type4 = 3,
    Type5 = 4,
};

} // namespace tenfold
