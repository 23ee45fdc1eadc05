#pragma once

#include <cstdint>

namespace tenfold {

class Int;

// Start values of the Constants table, kept in one place for the fields and ResetForTests().
struct ConstantsStart {
    static constexpr int32_t ROWS = 4;
    static constexpr int32_t COLUMNS = 5;
    static constexpr float GRID_OFFSET_ROW = 2.25f;
    static constexpr float GRID_OFFSET_COLUMN = 2.5f;
    static constexpr float GRID_DELTA_OFFSET_Y = 0.23f;
    static constexpr float STACK_OFFSET_Y = 0.2f;
    static constexpr float BLOCK_SCALE = 0.47f;
    static constexpr int32_t MAX_VARIETY = 5;
    static constexpr int32_t NEW_NUMBER_CHECK = 6;
    static constexpr int32_t TOTAL_VARIANCE = 10;
    static constexpr int32_t MAX_NUMBER = 64;
    static constexpr int32_t SPAWN_SKIP_NUMBER_COUNT = 2;
    static constexpr int32_t SPAWN_VARIATION = 3;
    static constexpr int32_t INVISIBLE_BLOCK_ID = -2;
    static constexpr int32_t STACK_TO_MERGE = 10;
    static constexpr int32_t MIN_INDEX_FOR_LEVEL = 0;
    static constexpr int32_t LAST_MOVE_CHECK_FOR_GRACE = 8;
    static constexpr int32_t MIN_STACK_COUNT_FOR_EXTRA_COIN = 10;
};

// Process-wide table of gameplay tuning values. Most entries are fixed from process start;
// StackToMerge follows a shared integer variable (picked up at level start) and MinIndexForLevel is
// set at every level start.
class Constants {
public:
    static inline int32_t Rows = ConstantsStart::ROWS;
    static inline int32_t Columns = ConstantsStart::COLUMNS;
    static inline float GridOffsetRow = ConstantsStart::GRID_OFFSET_ROW;
    static inline float GridOffsetColumn = ConstantsStart::GRID_OFFSET_COLUMN;
    static inline float GridDeltaOffsetY = ConstantsStart::GRID_DELTA_OFFSET_Y;
    static inline float StackOffsetY = ConstantsStart::STACK_OFFSET_Y;
    static inline float BlockScale = ConstantsStart::BLOCK_SCALE;
    static inline int32_t MaxVariety = ConstantsStart::MAX_VARIETY;
    static inline int32_t NewNumberCheck = ConstantsStart::NEW_NUMBER_CHECK;
    static inline int32_t TotalVariance = ConstantsStart::TOTAL_VARIANCE;
    static inline int32_t MaxNumber = ConstantsStart::MAX_NUMBER;
    static inline int32_t SpawnSkipNumberCount = ConstantsStart::SPAWN_SKIP_NUMBER_COUNT;
    static inline int32_t SpawnVariation = ConstantsStart::SPAWN_VARIATION;
    static inline int32_t InvisibleBlockId = ConstantsStart::INVISIBLE_BLOCK_ID;
    static inline int32_t StackToMerge = ConstantsStart::STACK_TO_MERGE;
    static inline int32_t MinIndexForLevel = ConstantsStart::MIN_INDEX_FOR_LEVEL;
    static inline int32_t LastMoveCheckForGrace = ConstantsStart::LAST_MOVE_CHECK_FOR_GRACE;
    static inline int32_t MinStackCountForExtraCoin = ConstantsStart::MIN_STACK_COUNT_FOR_EXTRA_COIN;

    // Keeps the variable (which must outlive its use here) and copies its value into StackToMerge.
    // Null is logged and leaves StackToMerge as it is.
    static void Init(Int* stackCountToMerge);
    // Copies the variable's current value into StackToMerge again, so a change made during a level
    // takes effect from the next one.
    static void Refresh();
    static void LevelStart(int32_t minIndex);

    // Back to the start values, without a variable.
    static void ResetForTests();

private:
    static inline Int* _stackToMerge = nullptr;
};

} // namespace tenfold
