#include "game/core/Constants.h"

#include "engine/core/Log.h"
#include "game/variables/Int.h"

#include <string>

namespace tenfold {

void Constants::Init(Int* stackCountToMerge) {
    _stackToMerge = stackCountToMerge;
    if (_stackToMerge == nullptr) {
        engine::Log::Warning("Constants: no stack-merge variable given; StackToMerge stays " +
                             std::to_string(StackToMerge));
        return;
    }
    Refresh();
}

void Constants::Refresh() {
    if (_stackToMerge == nullptr) {
        return;
    }
    StackToMerge = _stackToMerge->GetValue();
}

void Constants::LevelStart(int32_t minIndex) {
    MinIndexForLevel = minIndex;
}

void Constants::ResetForTests() {
    Rows = ConstantsStart::ROWS;
    Columns = ConstantsStart::COLUMNS;
    GridOffsetRow = ConstantsStart::GRID_OFFSET_ROW;
    GridOffsetColumn = ConstantsStart::GRID_OFFSET_COLUMN;
    GridDeltaOffsetY = ConstantsStart::GRID_DELTA_OFFSET_Y;
    StackOffsetY = ConstantsStart::STACK_OFFSET_Y;
    BlockScale = ConstantsStart::BLOCK_SCALE;
    MaxVariety = ConstantsStart::MAX_VARIETY;
    NewNumberCheck = ConstantsStart::NEW_NUMBER_CHECK;
    TotalVariance = ConstantsStart::TOTAL_VARIANCE;
    MaxNumber = ConstantsStart::MAX_NUMBER;
    SpawnSkipNumberCount = ConstantsStart::SPAWN_SKIP_NUMBER_COUNT;
    SpawnVariation = ConstantsStart::SPAWN_VARIATION;
    InvisibleBlockId = ConstantsStart::INVISIBLE_BLOCK_ID;
    StackToMerge = ConstantsStart::STACK_TO_MERGE;
    MinIndexForLevel = ConstantsStart::MIN_INDEX_FOR_LEVEL;
    LastMoveCheckForGrace = ConstantsStart::LAST_MOVE_CHECK_FOR_GRACE;
    MinStackCountForExtraCoin = ConstantsStart::MIN_STACK_COUNT_FOR_EXTRA_COIN;
    _stackToMerge = nullptr;
}

} // namespace tenfold
