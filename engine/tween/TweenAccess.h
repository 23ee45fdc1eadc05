#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Node.h"

#include <functional>
#include <utility>

namespace engine {

// Ways a value tween reads and writes its target. Each is cheap to copy and can be emptied once the
// tween is dead, so nothing keeps reaching a target that may be gone.

// A field the tween writes directly (a node's position, a renderer's tint alpha...).
template <class T> struct FieldAccess {
    T* field = nullptr;
    T Get() const { return *field; }
    void Set(T value) const { *field = value; }
};

// A getter and a setter, for values behind functions.
template <class T> struct FunctionAccess {
    std::function<T()> getter;
    std::function<void(T)> setter;
    T Get() const { return getter(); }
    void Set(T value) const { setter(std::move(value)); }
};

// A node's position in world space.
struct WorldPositionAccess {
    Node* node = nullptr;
    Vec3 Get() const { return node->WorldPosition(); }
    void Set(Vec3 value) const { node->SetWorldPosition(value); }
};

} // namespace engine
