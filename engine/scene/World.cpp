/*
 * Runs the scene frame by frame and controls when its objects are created, started, updated and
 * freed. Frame advances the clock, delivers queued pointer events, starts and updates components,
 * resumes routines, runs tweens, and only then frees what was marked for destruction. Destroy
 * merely marks, so raw pointers held in the world's lists stay valid through the earlier steps.
 * FlushDestroyed and DestroyTree take each object out of those lists before its memory goes.
 */
#include "engine/scene/World.h"

#include "engine/input/PointerTarget.h"

#include <algorithm>

namespace engine {

namespace {

// True when the node or one of its ancestors is marked: it goes with the marked one.
bool GoesWithBranch(const Node& node) {
    // Starts with the node itself, so a marked node also counts as part of its own branch.
    for (const Node* up = &node; up != nullptr; up = up->Parent()) {
        if (up->IsBeingDestroyed()) {
            return true;
        }
    }
    return false;
}

} // namespace

World::World()
    : _scheduler(_clock), _tweens(std::make_unique<TweenManager>(_clock)), _audio(_clock),
      _root(std::make_unique<Node>(*this, "Root")) {}

World::~World() {
    _tearingDown = true;
    // Let every component see OnDisable and OnDestroy before the tree goes.
    DestroyTree(*_root);
    // Released here and not left to member destruction, so that nodes and components are deleted
    // while the world's other members still exist.
    _root.reset();
}

void World::Frame(double dt) {
    _clock.Advance(dt);
    std::vector<PointerEvent> events;
    // Takes the queue away first, so an event added to it during delivery waits for the next
    // frame.
    events.swap(_pointerQueue);
    _downsThisFrame.clear();
    for (const PointerEvent& event : events) {
        DeliverPointer(event);
    }
    StartAndUpdate();
    _scheduler.ResumeReady();
    _tweens->Update();
    FlushDestroyed();
    _audio.Update();
}

bool World::IsBusy() const {
    return _scheduler.WaitingCount() > 0 || _tweens->IsBusy();
}

Node& World::CreateNode(std::string name, Node* parent) {
    // A null parent means the root. The new node becomes the last sibling.
    Node& owner = parent ? *parent : *_root;
    auto node = std::make_unique<Node>(*this, std::move(name));
    Node& ref = *node;
    ref._parent = &owner;
    owner._children.push_back(std::move(node));
    return ref;
}

// Called by Attach before Awake, so the scheduler is in place by the time Awake runs. The lists
// hold plain pointers; the node owns the component.
void World::Register(Component& component) {
    component.SetScheduler(&_scheduler);
    _components.push_back(&component);
    _pendingStart.push_back(&component);
    if (auto* target = dynamic_cast<PointerTarget*>(&component)) {
        AddPointerTarget(*target);
    }
}

void World::AddPointerTarget(PointerTarget& target) {
    _pointerTargets.push_back(&target);
}

void World::RemovePointerTarget(PointerTarget& target) {
    std::erase(_pointerTargets, &target);
    // Forgetting the pressed and hovered target keeps a later Up or Move from using a freed
    // object.
    if (_pressedTarget == &target) {
        _pressedTarget = nullptr;
    }
    if (_hoverTarget == &target) {
        _hoverTarget = nullptr;
    }
}

void World::Destroy(Node& node) {
    // Marking something inside a marked branch would leave a pointer to an object freed with the branch.
    if (&node == _root.get() || GoesWithBranch(node)) {
        return;
    }
    // The node's components are not marked yet, so they can still update this frame; DestroyTree
    // marks them in the flush.
    node._destroying = true;
    _destroyNodes.push_back(&node);
}

void World::Destroy(Component& component) {
    if (component._destroying || GoesWithBranch(component.GetNode())) {
        return;
    }
    _destroyComponents.push_back(&component);
    // Stops Start and Update from now on, while OnDisable and OnDestroy wait for FlushDestroyed.
    component._destroying = true;
}

PointerTarget* World::Pick(Vec2 canvasPoint, bool whilePressed) const {
    PointerTarget* best = nullptr;
    // Compared only once a best target exists, so a target with a negative order can still be
    // picked.
    int64_t bestOrder = 0;
    for (PointerTarget* target : _pointerTargets) {
        if (!target->IsActiveAndEnabled()) {
            continue;
        }
        const bool hit = whilePressed ? target->HitTestWhilePressed(_camera, canvasPoint)
                                      : target->HitTest(_camera, canvasPoint);
        if (!hit) {
            continue;
        }
        const int64_t order = target->PickOrder();
        // On a tie the later-made target wins: it was added on top.
        if (best == nullptr || order >= bestOrder) {
            best = target;
            bestOrder = order;
        }
    }
    return best;
}

void World::DeliverPointer(const PointerEvent& event) {
    switch (event.Phase) {
    case PointerPhase::Down: {
        _downsThisFrame.push_back(event.Position);
        _pointerPressed = true;
        _pressedTarget = Pick(event.Position, false);
        // The pressed target counts as entered already, so a Move that stays on it does not call
        // OnPointerEnter.
        _hoverTarget = _pressedTarget;
        if (_pressedTarget != nullptr) {
            _pressedTarget->OnPointerDown(event.Position);
        }
        return;
    }
    case PointerPhase::Move: {
        if (!_pointerPressed) {
            return;
        }
        PointerTarget* target = Pick(event.Position, true);
        if (target == _hoverTarget) {
            return;
        }
        // Also stored when null, so leaving a target for empty space and coming back enters it
        // again.
        _hoverTarget = target;
        if (target != nullptr) {
            target->OnPointerEnter(event.Position);
        }
        return;
    }
    case PointerPhase::Up: {
        if (!_pointerPressed) {
            return;
        }
        _pointerPressed = false;
        // Up goes to the target that took the Down, wherever the pointer is released. The press
        // state is cleared before the callback runs.
        PointerTarget* pressed = std::exchange(_pressedTarget, nullptr);
        _hoverTarget = nullptr;
        if (pressed != nullptr) {
            pressed->OnPointerUp(event.Position);
        }
        return;
    }
    }
}

void World::StartAndUpdate() {
    std::vector<Component*> starting;
    // Swapped out because Start may create components, which register into the list and would
    // disturb the loop.
    starting.swap(_pendingStart);
    for (Component* component : starting) {
        if (component->_destroying) {
            continue;
        }
        if (!component->_effective) {
            // Starts when it is first enabled.
            _pendingStart.push_back(component);
            continue;
        }
        component->_started = true;
        component->Start();
    }
    // The count is fixed before the loop, so components added by an Update wait for a later frame.
    // Indexing stays valid when such an addition makes the vector grow.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component != nullptr && component->_started && component->_effective && !component->_destroying) {
            component->Update();
        }
    }
}

void World::FlushDestroyed() {
    // OnDestroy may mark more objects; keep going until nothing is left.
    while (!_destroyNodes.empty() || !_destroyComponents.empty()) {
        std::vector<Component*> components;
        components.swap(_destroyComponents);
        for (Component* component : components) {
            Node& node = component->GetNode();
            if (GoesWithBranch(node)) {
                continue; // goes with its node
            }
            // The destroying flag is already set, so this runs OnDisable if the component was
            // effective, ahead of OnDestroy.
            component->RefreshEffective();
            component->OnDestroy();
            // The slot is nulled here and the gaps are closed in one pass at the end of the flush.
            std::replace(_components.begin(), _components.end(), component, static_cast<Component*>(nullptr));
            std::erase(_pendingStart, component);
            if (auto* target = dynamic_cast<PointerTarget*>(component)) {
                RemovePointerTarget(*target);
            }
            // Frees the component, so it must come after its removal from the world's lists.
            std::erase_if(node._components,
                          [component](const auto& owned) { return owned.get() == component; });
        }
        std::vector<Node*> nodes;
        nodes.swap(_destroyNodes);
        // A node marked before its ancestor goes with the ancestor; drop it before anything is freed.
        std::erase_if(nodes, [](const Node* node) {
            // Asks about the parent because the node itself is marked and would match every time.
            return node->_parent != nullptr && GoesWithBranch(*node->_parent);
        });
        for (Node* node : nodes) {
            DestroyTree(*node);
            if (node->_parent != nullptr) {
                node->_parent->DetachChild(*node); // the returned owner deletes it here
            }
        }
    }
    std::erase(_components, nullptr);
}

// Runs the hooks and unregisters the branch but frees nothing; the caller does that by dropping
// the owner. Each node is finished before its children, so a parent's OnDestroy can still reach
// them.
void World::DestroyTree(Node& node) {
    node._destroying = true;
    // Index loops: OnDisable and OnDestroy may add components or children.
    for (size_t i = 0; i < node._components.size(); ++i) {
        node._components[i]->_destroying = true;
        // All components of the node are disabled in this first pass, before the second one calls
        // OnDestroy on them.
        node._components[i]->RefreshEffective();
    }
    for (size_t i = 0; i < node._components.size(); ++i) {
        Component* component = node._components[i].get();
        component->_destroying = true;
        component->OnDestroy();
        std::replace(_components.begin(), _components.end(), component, static_cast<Component*>(nullptr));
        std::erase(_pendingStart, component);
        if (auto* target = dynamic_cast<PointerTarget*>(component)) {
            RemovePointerTarget(*target);
        }
    }
    for (size_t i = 0; i < node._children.size(); ++i) {
        DestroyTree(*node._children[i]);
    }
}

} // namespace engine
