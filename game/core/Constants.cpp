/*
 * Keeps the two tuning values that change during a run in the current GameContext, so a new
 * context starts from the defaults. Readers get a cached stack count, not the live variable: Init
 * keeps the pointer and copies the value, and a later change to the variable shows only after
 * Refresh.
 */
#include "game/core/Constants.h"

#include "engine/core/Log.h"
#include "game/core/GameContext.h"
#include "game/variables/Int.h"

#include <string>

namespace tenfold {

namespace {

struct ConstantsState {
    int32_t StackToMerge = Constants::DEFAULT_STACK_TO_MERGE;
    int32_t MinIndexForLevel = 0;
    Int* StackToMergeVariable = nullptr;
};

ConstantsState& GetState() {
    return GameContext::Current().Get<ConstantsState>();
}

} // namespace

int32_t Constants::StackToMerge() {
    return GetState().StackToMerge;
}

int32_t Constants::MinIndexForLevel() {
    return GetState().MinIndexForLevel;
}

void Constants::Init(Int* stackCountToMerge) {
    ConstantsState& state = GetState();
    // Stored before the null check, so a null also drops an earlier variable and later Refresh
    // calls do nothing.
    state.StackToMergeVariable = stackCountToMerge;
    if (stackCountToMerge == nullptr) {
        engine::Log::Warning("Constants: no stack-merge variable given; StackToMerge stays " +
                             std::to_string(state.StackToMerge));
        return;
    }
    Refresh();
}

void Constants::Refresh() {
    ConstantsState& state = GetState();
    if (state.StackToMergeVariable == nullptr) {
        return;
    }
    state.StackToMerge = state.StackToMergeVariable->GetValue();
}

void Constants::LevelStart(int32_t minIndex) {
    GetState().MinIndexForLevel = minIndex;
}

} // namespace tenfold
