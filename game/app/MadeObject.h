#pragma once

#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/app/SceneLoader.h"

#include <string>
#include <string_view>

namespace tenfold {

// An object a state made from a template: its top node, which the state destroys when it is done with it,
// and the component it was made for. Both may be gone already; Get() is null then.
template <class T> struct MadeObject {
    engine::WeakRef<engine::Node> Object;
    engine::WeakRef<T> Component;

    T* Get() const {
        T* component = Component.Get();
        return component != nullptr && !component->IsBeingDestroyed() ? component : nullptr;
    }
    // Marks the object for destruction (at the end of the frame) and forgets it.
    void Destroy() {
        if (engine::Node* node = Object.Get(); node != nullptr) {
            node->GetWorld().Destroy(*node);
        }
        Object.Reset();
        Component.Reset();
    }
};

// Makes the template's object under the parent (the active scene when null) and finds its component. A
// missing template, parent or component is logged under the owner's tag, and nothing is kept.
template <class T>
MadeObject<T> MakeObject(const engine::ObjectTemplate* objectTemplate, engine::Node* parent,
                         std::string_view owner, std::string_view what) {
    engine::Node* under = parent != nullptr ? parent : SceneLoader::DefaultParent();
    const std::string tag = "[ERR][" + std::string(owner) + "] ";
    if (objectTemplate == nullptr || under == nullptr) {
        engine::Log::Error(tag +
                           (objectTemplate == nullptr ? "No template for the " : "Nowhere to make the ") +
                           std::string(what));
        return {};
    }
    engine::Node& node = engine::Instantiate(*objectTemplate, *under);
    T* component = node.GetComponentInChildren<T>();
    if (component == nullptr) {
        engine::Log::Error(tag + "The template \"" + objectTemplate->Name + "\" has no " + std::string(what));
        node.GetWorld().Destroy(node);
        return {};
    }
    return {engine::WeakRef<engine::Node>(node), engine::WeakRef<T>(component)};
}

} // namespace tenfold
