/*
 * Turns the enabled flag, pending destruction and the node's activity into one effective flag, and
 * runs the enable and disable hooks only when that flag changes. The component must be attached to
 * a node first.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

World& Component::GetWorld() const {
    return _node->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    RefreshEffective();
}

void Component::RefreshEffective() {
    const bool effective = _enabled && !_destroying && _node->ActiveInHierarchy();
    if (effective == _effective) {
        return;
    }
    _effective = effective;
    if (effective) {
        if (!_started && !_queuedToStart) {
            GetWorld().QueueStart(*this);
        }
        OnEnable();
        return;
    }
    OnDisable();
    // Comes after OnDisable so that routines started in that hook are ended too.
    StopAllRoutines();
}

} // namespace engine
