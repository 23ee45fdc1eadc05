#pragma once

#include <cstdint>

namespace tenfold {

// Progress towards one goal target.
struct GoalsBlockProgress {
    // The entry for any number.
    static constexpr int32_t ANY_INDEX = -1;

    GoalsBlockProgress() = default;
    GoalsBlockProgress(int32_t index, int32_t target) : Index(index), Target(target) {}

    bool IsCompleted() const { return Count >= Target; }
    // Counts merged blocks of number index when they are of this entry's kind.
    void UpdateCount(int32_t index, int32_t count);

    // Goal kind, ANY_INDEX for any number.
    int32_t Index = ANY_INDEX;
    int32_t Target = 0;
    int32_t Count = 0;
};

} // namespace tenfold
