/*
 * Starts a shake on a component looked up in the bound world, and does nothing when no world is
 * bound or the world has no such shaker. Both shakes go through FindShaker, which keeps what it
 * finds in the current GameContext so that later calls skip the search.
 */
#include "game/presentation/CameraShaker.h"

#include "engine/core/WeakRef.h"
#include "engine/fx/Shaker.h"
#include "engine/scene/World.h"
#include "game/core/GameContext.h"

namespace tenfold {

namespace {

struct CameraShakerState {
    engine::World* World = nullptr;
    engine::WeakRef<engine::PositionShaker> PositionShaker;
    engine::WeakRef<engine::ScaleShaker> ScaleShaker;
};

CameraShakerState& GetState() {
    return GameContext::Current().Get<CameraShakerState>();
}

template <class T> T* FindShaker(engine::World* world, engine::WeakRef<T>& remembered) {
    if (T* shaker = remembered.Get(); shaker != nullptr && !shaker->IsBeingDestroyed()) {
        return shaker;
    }
    // Since the reference is the caller's state field, a shaker found below is kept for the next
    // call, while a failed search is repeated each time.
    remembered.Reset();
    if (world == nullptr) {
        return nullptr;
    }
    T* found = world->Root().GetComponentInChildren<T>();
    if (found != nullptr) {
        remembered = engine::WeakRef<T>(found);
    }
    return found;
}

} // namespace

void CameraShaker::Bind(engine::World* world) {
    CameraShakerState& state = GetState();
    state.World = world;
    // A shaker remembered from the previous world would otherwise still be found first and shaken.
    state.PositionShaker.Reset();
    state.ScaleShaker.Reset();
}

void CameraShaker::Merged() {
    CameraShakerState& state = GetState();
    if (engine::PositionShaker* shaker = FindShaker(state.World, state.PositionShaker)) {
        shaker->StartShaking();
    }
}

void CameraShaker::BlockPlaced() {
    CameraShakerState& state = GetState();
    if (engine::ScaleShaker* shaker = FindShaker(state.World, state.ScaleShaker)) {
        shaker->StartShaking();
    }
}

} // namespace tenfold
