#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleEmitter;
} // namespace engine

namespace tenfold {

// A puff of debris where a block drops away. Pooled, without a container; an instance goes back to the
// pool when its main particle effect has stopped.
class BlockDropParticles : public engine::Component {
public:
    engine::ParticleEmitter* ParticleSystem = nullptr;

    static void ShowParticles(engine::Vec3 position);

private:
    void Play();
    void Release();

    bool _listening = false;
};

} // namespace tenfold
