#pragma once

#include <cstdint>

namespace tenfold {

// One target entry of a level's goals: merge Target blocks of goal kind Type (-1 for any number).
struct LevelSpawnBubbles {
    LevelSpawnBubbles() = default;
    LevelSpawnBubbles(int32_t index, int32_t target) : Target(target), Type(index) {}

    int32_t Index() const { return Type; }

    int32_t Target = 0;
    int32_t Type = 0;
};

} // namespace tenfold
