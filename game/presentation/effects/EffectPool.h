#pragma once

#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/presentation/effects/EffectsContext.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>

namespace tenfold {

// The idle instances of one pooled effect. The template is loaded by name on first use; taking an
// instance removes the first idle one, or makes a new one from the template (under the pool's own
// container object when it has one, created when missing, else under the world root). Finished instances
// are handed back and never destroyed by the pool. Everything is dropped when the effects context is
// bound again, since it may belong to another world. Pools live in the run's game context, so none
// outlives the run whose world its instances are in.
template <class T> class EffectPool {
public:
    explicit EffectPool(std::string templateName, std::string containerName = {})
        : _templateName(std::move(templateName)), _containerName(std::move(containerName)) {}

    // An idle or new instance, or null (logged) when no world is bound or the template cannot make one.
    T* Take() {
        Refresh();
        engine::World* world = EffectsContext::World();
        if (world == nullptr) {
            return nullptr;
        }
        while (!_idle.empty()) {
            T* instance = _idle.front().Get();
            _idle.pop_front();
            if (instance != nullptr && !IsGoing(*instance)) {
                return instance;
            }
        }
        return Make(*world);
    }

    void Return(T& instance) {
        Refresh();
        if (&instance.GetWorld() != EffectsContext::World() || IsGoing(instance) || IsIdle(instance)) {
            return;
        }
        _idle.emplace_back(&instance);
    }

    size_t IdleCount() const { return _idle.size(); }
    // The container, once made (null for a pool without one).
    engine::Node* Container() const { return _container.Get(); }

private:
    static bool IsGoing(const T& instance) {
        if (instance.IsBeingDestroyed()) {
            return true;
        }
        for (const engine::Node* node = &instance.GetNode(); node != nullptr; node = node->Parent()) {
            if (node->IsBeingDestroyed()) {
                return true;
            }
        }
        return false;
    }

    bool IsIdle(const T& instance) const {
        return std::any_of(_idle.begin(), _idle.end(),
                           [&instance](const auto& ref) { return ref.Is(&instance); });
    }

    void Refresh() {
        if (_binding == EffectsContext::Binding()) {
            return;
        }
        _binding = EffectsContext::Binding();
        _idle.clear();
        _container.Reset();
        _template.reset();
        _reportedMissing = false;
    }

    T* Make(engine::World& world) {
        if (!_template) {
            if (const engine::ObjectTemplate* loaded = engine::Resources::Load(_templateName)) {
                _template = *loaded;
            }
        }
        if (!_template) {
            if (!_reportedMissing) {
                engine::Log::Error("[ERR][Effects] No object template named \"" + _templateName + "\"");
                _reportedMissing = true;
            }
            return nullptr;
        }
        engine::Node& node = engine::Instantiate(*_template, Parent(world));
        T* made = node.GetComponent<T>();
        if (made == nullptr) {
            engine::Log::Error("[ERR][Effects] The template \"" + _templateName +
                               "\" has no component of its effect; instance dropped");
            world.Destroy(node);
        }
        return made;
    }

    engine::Node& Parent(engine::World& world) {
        if (_containerName.empty()) {
            return world.Root();
        }
        engine::Node* container = _container.Get();
        if (container == nullptr || container->IsBeingDestroyed()) {
            container = &world.CreateNode(_containerName);
            _container = engine::WeakRef<engine::Node>(container);
        }
        return *container;
    }

    std::string _templateName;
    std::string _containerName;
    std::optional<engine::ObjectTemplate> _template;
    engine::WeakRef<engine::Node> _container;
    std::deque<engine::WeakRef<T>> _idle;
    uint64_t _binding = 0;
    bool _reportedMissing = false;
};

} // namespace tenfold
