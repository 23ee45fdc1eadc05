#include "game/presentation/effects/EffectsContext.h"

namespace tenfold {

engine::World* EffectsContext::_world = nullptr;
const MergeAnimationConfig* EffectsContext::_config = nullptr;
uint64_t EffectsContext::_binding = 0;

void EffectsContext::Bind(engine::World* world, const MergeAnimationConfig* config) {
    _world = world;
    _config = config;
    ++_binding;
}

} // namespace tenfold
