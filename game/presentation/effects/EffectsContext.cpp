/*
 * Keeps the effects' world and block timing in state fetched from the current GameContext, so the
 * accessors answer for whichever context is current.
 */
#include "game/presentation/effects/EffectsContext.h"

#include "game/core/GameContext.h"

namespace tenfold {

namespace {

struct EffectsContextState {
    engine::World* World = nullptr;
    const MergeAnimationConfig* Config = nullptr;
    uint64_t Binding = 0;
};

EffectsContextState& GetState() {
    return GameContext::Current().Get<EffectsContextState>();
}

} // namespace

void EffectsContext::Bind(engine::World* world, const MergeAnimationConfig* config) {
    EffectsContextState& state = GetState();
    state.World = world;
    state.Config = config;
    // Counts even a repeated bind of the same pointers, because SharedEffect compares this number,
    // not the world, to drop its instance.
    ++state.Binding;
}

engine::World* EffectsContext::World() {
    return GetState().World;
}

const MergeAnimationConfig* EffectsContext::Config() {
    return GetState().Config;
}

uint64_t EffectsContext::Binding() {
    return GetState().Binding;
}

} // namespace tenfold
