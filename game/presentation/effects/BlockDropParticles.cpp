/*
 * Shows a debris puff from a pooled instance: it is placed and switched on, its emitters are
 * started, and the main emitter's stop event returns it to the pool.
 */
#include "game/presentation/effects/BlockDropParticles.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "game/core/GameContext.h"
#include "game/presentation/effects/EffectPool.h"

#include <vector>

namespace tenfold {

namespace {

struct BlockDropParticlesState {
    EffectPool<BlockDropParticles> Pool{"BlockDropParticles"};
};

BlockDropParticlesState& GetState() {
    return GameContext::Current().Get<BlockDropParticlesState>();
}

} // namespace

void BlockDropParticles::ShowParticles(engine::Vec3 position) {
    BlockDropParticles* drop = GetState().Pool.Take();
    if (drop == nullptr) {
        return;
    }
    engine::Node& node = drop->GetNode();
    node.SetWorldPosition(position);
    node.LocalRotation = 0.f;
    node.SetActive(true);
    drop->Play();
}

void BlockDropParticles::Play() {
    if (ParticleSystem == nullptr) {
        engine::Log::Error("[ERR][BlockDropParticles] No particle effect wired; nothing shown");
        Release();
        return;
    }
    if (!_listening) {
        // The instance is reused, so the listener is added once; adding it at each showing would
        // pile up Release calls.
        ParticleSystem->Stopped.Add([this] { Release(); });
        _listening = true;
    }
    std::vector<engine::ParticleEmitter*> emitters;
    GetNode().GetComponentsInChildren(emitters);
    for (engine::ParticleEmitter* emitter : emitters) {
        emitter->Play();
    }
}

void BlockDropParticles::Release() {
    // The pool ignores an instance that is already idle, so a repeated Release cannot list it
    // twice.
    GetState().Pool.Return(*this);
    GetNode().SetActive(false);
}

} // namespace tenfold
