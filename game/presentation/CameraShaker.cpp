#include "game/presentation/CameraShaker.h"

#include "engine/fx/Shaker.h"
#include "engine/scene/World.h"

namespace tenfold {

engine::World* CameraShaker::_world = nullptr;
engine::WeakRef<engine::PositionShaker> CameraShaker::_positionShaker;
engine::WeakRef<engine::ScaleShaker> CameraShaker::_scaleShaker;

namespace {

template <class T> T* FindShaker(engine::World* world, engine::WeakRef<T>& remembered) {
    if (T* shaker = remembered.Get(); shaker != nullptr && !shaker->IsBeingDestroyed()) {
        return shaker;
    }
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
    _world = world;
    _positionShaker.Reset();
    _scaleShaker.Reset();
}

void CameraShaker::Merged() {
    if (engine::PositionShaker* shaker = FindShaker(_world, _positionShaker)) {
        shaker->StartShaking();
    }
}

void CameraShaker::BlockPlaced() {
    if (engine::ScaleShaker* shaker = FindShaker(_world, _scaleShaker)) {
        shaker->StartShaking();
    }
}

} // namespace tenfold
