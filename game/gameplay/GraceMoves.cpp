/*
 * Holds one countdown in the current GameContext, so the static methods share state through the
 * context. Init must supply the record before GetGameStateInfo is useful.
 */
#include "game/gameplay/GraceMoves.h"

#include "game/core/GameContext.h"

namespace tenfold {

namespace {

struct GraceMovesState {
    tenfold::GameStateInfo* GameStateInfo = nullptr;
    int32_t Count = 0;
};

GraceMovesState& GetState() {
    return GameContext::Current().Get<GraceMovesState>();
}

} // namespace

void GraceMoves::Init(GameStateInfo* gameStateInfo) {
    GraceMovesState& state = GetState();
    state.GameStateInfo = gameStateInfo;
    state.Count = 0;
}

void GraceMoves::Merged() {
    GraceMovesState& state = GetState();
    if (state.Count > 0) {
        --state.Count;
    }
}

// Replaces the count even when that lowers it: 6 left after a revive becomes 4 when a booster is
// used.
void GraceMoves::Set(int32_t amount) {
    GetState().Count = amount;
}

int32_t GraceMoves::Count() {
    return GetState().Count;
}

GameStateInfo* GraceMoves::GetGameStateInfo() {
    return GetState().GameStateInfo;
}

} // namespace tenfold
