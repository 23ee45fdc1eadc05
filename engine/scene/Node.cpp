/*
 * Keeps the scene tree: ownership and order of children, activity passed down to components, and
 * points carried between local and world space. A parent owns its children, so moving a node means
 * detaching its owner pointer and handing it to the new parent. Changes of parent or activity then
 * refresh the whole branch, while transforms are worked out on demand through the parent chain and
 * not cached.
 */
#include "engine/scene/Node.h"

#include "engine/scene/World.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Turns about z, counter-clockwise for positive degrees with y up: 90 takes (1, 0) to (0, 1). Zero
// skips the trigonometry.
Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0.f) {
        return p;
    }
    const float radians = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

} // namespace

Node::Node(World& world, std::string name) : Name(std::move(name)), _world(world) {}

Node::~Node() {
    // Children first, so that nothing below outlives its parent's components.
    _children.clear();
    _components.clear();
}

Node* Node::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : _children) {
        if (child->Name != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return child.get();
        }
        // Siblings may share a name. If the first match lacks the rest of the path, the search
        // goes on with the next one.
        if (Node* found = child->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

int Node::SiblingIndex() const {
    if (_parent == nullptr) {
        // A node without a parent reports 0, the same as a first child.
        return 0;
    }
    const auto& siblings = _parent->_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& child) { return child.get() == this; });
    return static_cast<int>(it - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int target = std::clamp(index, 0, last);
    const int current = SiblingIndex();
    if (current == target) {
        return;
    }
    std::unique_ptr<Node> self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The target counts positions after the removal, so the node ends exactly there: moving B to 2
    // in A, B, C, D leaves A, C, D and then gives A, C, B, D.
    siblings.insert(siblings.begin() + target, std::move(self));
}

// Hands ownership to the caller, and dropping the result deletes the child. Null means the node is
// not a direct child. Effective flags are not refreshed here.
std::unique_ptr<Node> Node::DetachChild(Node& child) {
    const auto it = std::find_if(_children.begin(), _children.end(),
                                 [&child](const auto& candidate) { return candidate.get() == &child; });
    if (it == _children.end()) {
        return nullptr;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    return owned;
}

void Node::SetParent(Node& parent) {
    if (&parent == _parent || &parent == this) {
        return;
    }
    for (const Node* up = &parent; up != nullptr; up = up->_parent) {
        if (up == this) {
            return; // would make a cycle
        }
    }
    // A node without a parent has no owner to take it from, so it stays where it is.
    std::unique_ptr<Node> self = _parent ? _parent->DetachChild(*this) : nullptr;
    if (!self) {
        return;
    }
    self->_parent = &parent;
    parent._children.push_back(std::move(self));
    // The new ancestors may differ in activity from the old ones, so OnEnable or OnDisable can run
    // before SetParent returns.
    RefreshEffectiveInTree();
}

void Node::SetActive(bool active) {
    if (active == _active) {
        return;
    }
    _active = active;
    RefreshEffectiveInTree();
}

void Node::RefreshEffectiveInTree() {
    // Copies, because OnEnable/OnDisable may add components or children.
    const size_t componentCount = _components.size();
    // Components added by a hook lie past the count, but Attach has already refreshed them. The
    // second bound guards against a list that shrank meanwhile.
    for (size_t i = 0; i < componentCount && i < _components.size(); ++i) {
        _components[i]->RefreshEffective();
    }
    const size_t childCount = _children.size();
    for (size_t i = 0; i < childCount && i < _children.size(); ++i) {
        _children[i]->RefreshEffectiveInTree();
    }
}

void Node::SetWorldPosition(Vec3 position) {
    // LocalPosition is measured in the parent's space, so the point goes through the parent's
    // inverse and not this node's own.
    LocalPosition = _parent ? _parent->InverseTransformPoint(position) : position;
}

Vec3 Node::WorldScale() const {
    const Vec3 parentScale = _parent ? _parent->WorldScale() : Vec3::One();
    return {LocalScale.x * parentScale.x, LocalScale.y * parentScale.y, LocalScale.z * parentScale.z};
}

// Scale, then rotation, then translation, then the parent. With scale 2, rotation 90 and position
// (5, 0), local (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vec3 Node::TransformPoint(Vec3 local) const {
    const Vec3 scaled{local.x * LocalScale.x, local.y * LocalScale.y, local.z * LocalScale.z};
    const Vec3 inParent = Rotate(scaled, LocalRotation) + LocalPosition;
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    // From the root down, without recursion: hit tests walk a block's ancestors for every pointer event.
    constexpr size_t MAX_DEPTH = 32;
    std::array<const Node*, MAX_DEPTH> line;
    size_t depth = 0;
    for (const Node* node = this; node != nullptr; node = node->_parent) {
        if (depth == MAX_DEPTH) {
            // Here the parent chain is recomputed by a nested call, which recurses again only
            // while its own chain is still longer than the array.
            return ToLocal(_parent->InverseTransformPoint(world)); // deeper than any scene of ours
        }
        line[depth++] = node;
    }
    Vec3 point = world;
    while (depth > 0) {
        // The array was filled from this node upwards, so reading it backwards applies the root
        // first.
        point = line[--depth]->ToLocal(point);
    }
    return point;
}

// Undoes one level of TransformPoint in reverse order: translation, rotation, scale. An axis
// scaled to zero has no inverse and yields 0 instead of a division by zero.
Vec3 Node::ToLocal(Vec3 inParent) const {
    const Vec3 unrotated = Rotate(inParent - LocalPosition, -LocalRotation);
    if (LocalScale == Vec3::One()) {
        return unrotated;
    }
    const auto divide = [](float value, float scale) { return scale == 0.f ? 0.f : value / scale; };
    return {divide(unrotated.x, LocalScale.x), divide(unrotated.y, LocalScale.y),
            divide(unrotated.z, LocalScale.z)};
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Set before Register and Awake, since GetNode and GetWorld depend on it. The order also
    // ensures that Awake runs before the first OnEnable.
    ref._node = this;
    _components.push_back(std::move(component));
    _world.Register(ref);
    ref.Awake();
    ref.RefreshEffective();
}

} // namespace engine
