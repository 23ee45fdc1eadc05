#pragma once

#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/presentation/effects/CachedTemplate.h"
#include "game/presentation/effects/EffectsContext.h"

#include <cstdint>
#include <string>
#include <utility>

namespace tenfold {

// The one instance of an effect that is only ever shown and hidden (the upgrade preview, the fill bar):
// made from its template under the world root the first time it is asked for, and made again when it was
// destroyed or the effects context was bound to another world. Lives in the run's game context.
template <class T> class SharedEffect {
public:
    explicit SharedEffect(std::string templateName) : _template(std::move(templateName)) {}

    // The instance, made when needed; null (logged) without a world or a template that makes one.
    T* Get() {
        Refresh();
        if (T* instance = _instance.Get(); instance != nullptr && !instance->GetNode().IsBeingDestroyed()) {
            return instance;
        }
        engine::World* world = EffectsContext::World();
        if (world == nullptr) {
            return nullptr;
        }
        engine::Node* node = _template.Instantiate(world->Root());
        if (node == nullptr) {
            return nullptr;
        }
        T* made = node->GetComponent<T>();
        if (made == nullptr) {
            engine::Log::Error("[ERR][Effects] The template \"" + _template.Name() +
                               "\" has no component of its effect; instance dropped");
            world->Destroy(*node);
            return nullptr;
        }
        _instance = engine::WeakRef<T>(made);
        return made;
    }

    // The instance if it was made and is still there, without making one.
    T* Existing() {
        Refresh();
        return _instance.Get();
    }

private:
    void Refresh() {
        if (_binding != EffectsContext::Binding()) {
            _binding = EffectsContext::Binding();
            _instance.Reset();
        }
    }

    CachedTemplate _template;
    engine::WeakRef<T> _instance;
    uint64_t _binding = 0;
};

} // namespace tenfold
