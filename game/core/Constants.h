#pragma once

#include <cstdint>

namespace tenfold {

class Int;

// The table of gameplay tuning values. The fixed ones are compile-time constants (named as the table
// always named them, so readers write Constants::Rows). The two that change during a run live in the
// run's context: StackToMerge follows a shared integer variable (picked up at level start, tuned from
// the developer options) and MinIndexForLevel is set at every level start.
class Constants {
public:
    static constexpr int32_t Rows = 4;
    static constexpr int32_t Columns = 5;
    static constexpr float GridOffsetRow = 2.25f;
    static constexpr float GridOffsetColumn = 2.5f;
    static constexpr float GridDeltaOffsetY = 0.23f;
    static constexpr float StackOffsetY = 0.2f;
    static constexpr float BlockScale = 0.47f;
    static constexpr int32_t MaxVariety = 5;
    static constexpr int32_t NewNumberCheck = 6;
    static constexpr int32_t TotalVariance = 10;
    static constexpr int32_t MaxNumber = 64;
    static constexpr int32_t SpawnSkipNumberCount = 2;
    static constexpr int32_t SpawnVariation = 3;
    static constexpr int32_t InvisibleBlockId = -2;
    static constexpr int32_t LastMoveCheckForGrace = 8;
    static constexpr int32_t MinStackCountForExtraCoin = 10;

    // What StackToMerge is until a variable is given.
    static constexpr int32_t DEFAULT_STACK_TO_MERGE = 10;

    static int32_t StackToMerge();
    // 0 until the first level start.
    static int32_t MinIndexForLevel();

    // Keeps the variable (which must outlive its use here) and copies its value into StackToMerge.
    // Null is logged and leaves StackToMerge as it is.
    static void Init(Int* stackCountToMerge);
    // Copies the variable's current value into StackToMerge again, so a change made during a level
    // takes effect from the next one.
    static void Refresh();
    static void LevelStart(int32_t minIndex);
};

} // namespace tenfold
