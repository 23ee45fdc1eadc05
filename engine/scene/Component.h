#pragma once

#include "engine/core/Object.h"
#include "engine/core/RoutineHost.h"

#include <cstdint>

namespace engine {

class Node;
class PointerTarget;
class World;

// Behaviour attached to a node. Lifecycle: Awake on creation; OnEnable/OnDisable when its effective
// activity changes (its own enabled flag and every ancestor's active flag); Start before its first Update;
// OnDestroy when the world destroys it at the end of the frame. Disabling or destroying it ends its routines.
class Component : public Object, public RoutineHost {
public:
    Component() = default;
    ~Component() override = default;

    Node& GetNode() const { return *_node; }
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _effective; }
    bool IsStarted() const { return _started; }
    bool IsBeingDestroyed() const { return _destroying; }
    // The component as a pointer target, if it is one: the world asks for every component it registers
    // and destroys, which a cast made costly.
    virtual PointerTarget* AsPointerTarget() { return nullptr; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // Reached only by a type without per-frame work of its own: the world stops calling it.
    virtual void Update() { _updateless = true; }
    virtual void OnDestroy() {}
    // True while the next Update has work that no input, routine or tween prompts: it animates on its
    // own, or it polls a value that has changed. A desktop loop with nothing else to do sleeps only while
    // every active component says false; one that says false too soon freezes until the next event.
    virtual bool WantsNextFrame() const { return false; }

private:
    friend class Node;
    friend class World;
    // Brings the effective flag in line with the node and the enabled flag, calling OnEnable/OnDisable.
    void RefreshEffective();

    Node* _node = nullptr;
    bool _enabled = true;
    bool _effective = false;
    bool _started = false;
    bool _destroying = false;
    bool _updateless = false;
    // In the world's list of components to start.
    bool _queuedToStart = false;
    // Order of making, which is the order of starts and updates.
    uint64_t _sequence = 0;
};

} // namespace engine
