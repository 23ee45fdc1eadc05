#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class World;

// A scene object: name, active flag, transform (local position, scale, rotation about z in degrees),
// children in sibling order, and components. Made by World::CreateNode, owned by its parent, destroyed
// through World::Destroy at the end of the frame.
class Node final : public Object {
public:
    Node(World& world, std::string name);
    ~Node() override;

    std::string Name;
    Vec3 LocalPosition;
    Vec3 LocalScale = Vec3::One();
    float LocalRotation = 0.f;

    World& GetWorld() const { return _world; }
    Node* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    Node& Child(size_t index) const { return *_children[index]; }
    // A direct child by name, or a path of names separated by '/'.
    Node* Find(std::string_view path) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(_parent ? _parent->ChildCount() : 0) - 1); }
    // Moves this node under another parent, keeping its local transform.
    void SetParent(Node& parent);

    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const { return _active && (_parent == nullptr || _parent->ActiveInHierarchy()); }
    void SetActive(bool active);
    bool IsBeingDestroyed() const { return _destroying; }

    Vec3 WorldPosition() const { return _parent ? _parent->TransformPoint(LocalPosition) : LocalPosition; }
    void SetWorldPosition(Vec3 position);
    Vec3 WorldScale() const;
    // A point in this node's local space, in world space.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T> T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsBeingDestroyed()) {
                return typed;
            }
        }
        return nullptr;
    }

    template <class T> T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T> void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                out.push_back(typed);
            }
        }
        for (const auto& child : _children) {
            child->GetComponentsInChildren(out);
        }
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class World;
    void Attach(std::unique_ptr<Component> component);
    void RefreshEffectiveInTree();
    // A point in the parent's space, in this node's.
    Vec3 ToLocal(Vec3 inParent) const;
    std::unique_ptr<Node> DetachChild(Node& child);

    World& _world;
    Node* _parent = nullptr;
    bool _active = true;
    bool _destroying = false;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace engine
