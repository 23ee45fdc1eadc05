/*
 * Shows one reusable hand that travels along a path and hides at its end. Create reuses the hand
 * remembered in the current GameContext or has MakeInstance build one, then Play starts the tween.
 * Bind must have supplied a world before a hand can be made. Kill ends the movement early and
 * keeps the hand for the next Create.
 */
#include "game/presentation/tutorial/HandAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameContext.h"

#include <utility>

namespace tenfold {

namespace {

struct HandAnimationState {
    engine::World* World = nullptr;
    engine::WeakRef<HandAnimation> Instance;
    bool Warned = false;
};

HandAnimationState& GetState() {
    return GameContext::Current().Get<HandAnimationState>();
}

} // namespace

void HandAnimation::Bind(engine::World* world) {
    HandAnimationState& state = GetState();
    state.World = world;
    state.Instance.Reset();
    // A new binding may log its own warning if the hand still can't be made.
    state.Warned = false;
}

HandAnimation* HandAnimation::Instance() {
    HandAnimation* hand = GetState().Instance.Get();
    // A hand already marked for destruction counts as absent, so Create makes a new one instead of
    // playing on a dying object.
    return hand != nullptr && !hand->IsBeingDestroyed() ? hand : nullptr;
}

HandAnimation* HandAnimation::MakeInstance() {
    HandAnimationState& state = GetState();
    state.Instance.Reset();
    const engine::ObjectTemplate* objectTemplate = engine::Resources::Load(TEMPLATE_NAME);
    if (state.World == nullptr || objectTemplate == nullptr) {
        // Create may be called many times without a world or template, so the reason is logged
        // once per Bind. A missing world is reported first when both are missing.
        if (!state.Warned) {
            state.Warned = true;
            engine::Log::Warning(
                state.World == nullptr
                    ? "[WARN][Tutorial] No world bound for the hand; it is not shown"
                    : "[WARN][Tutorial] No \"HandAnimation\" template; the hand is not shown");
        }
        return nullptr;
    }
    engine::Node& node = engine::Instantiate(*objectTemplate, state.World->Root());
    HandAnimation* hand = node.GetComponentInChildren<HandAnimation>();
    if (hand == nullptr) {
        // A template without the component still works: it is added to the instance's top node,
        // which then is the node that moves.
        hand = &node.AddComponent<HandAnimation>();
    }
    state.Instance = engine::WeakRef<HandAnimation>(hand);
    return hand;
}

void HandAnimation::Create(std::vector<engine::Vec3> path, float duration) {
    if (path.empty()) {
        return;
    }
    HandAnimation* hand = Instance();
    if (hand == nullptr) {
        hand = MakeInstance();
    }
    if (hand != nullptr) {
        hand->Play(std::move(path), duration);
    }
}

void HandAnimation::Kill() {
    if (HandAnimation* hand = Instance()) {
        hand->Stop();
    }
}

bool HandAnimation::IsShowing() const {
    return GetNode().ActiveInHierarchy();
}

// Needs at least one point, which Create ensures by returning early on an empty path.
void HandAnimation::Play(std::vector<engine::Vec3> path, float duration) {
    // Ends a path still running from an earlier Create, which would otherwise go on moving the
    // same node.
    _move.Kill();
    engine::Node& node = GetNode();
    node.LocalPosition = path.front();
    node.SetActive(true);
    // A path of one point keeps the hand there for the duration.
    if (path.size() > 1) {
        // The hand already stands on the first point, so only the rest is travelled: A, B, C
        // leaves B, C, and the whole duration goes to those two stretches.
        path.erase(path.begin());
    }
    // The callback holds a weak reference, so it does nothing if the hand is gone when the path
    // completes.
    const engine::WeakRef<HandAnimation> alive(this);
    _move = engine::Tweens::MovePath(node, std::move(path), duration)
                .SetEase(engine::Ease::Linear)
                .OnComplete([alive] {
                    if (HandAnimation* hand = alive.Get()) {
                        hand->GetNode().SetActive(false);
                    }
                });
}

void HandAnimation::Stop() {
    _move.Kill();
    GetNode().SetActive(false);
}

} // namespace tenfold
