/*
 * Makes the ready-made tweens for nodes, sprites, texts, images and canvas groups. A maker finds
 * the manager through the node's world, has it create the core that fits the value, links the core
 * to its owner and returns a handle. Makers that are given a TweenManager have no owner and set no
 * link. Nothing moves yet: the core waits for the manager's next pass, which leaves time to chain
 * setters on the handle.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/TweenAccess.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <string>
#include <utility>

namespace engine {

namespace {

// A tween with no target: only its timing and callbacks matter.
class EmptyTween final : public TweenCore {
public:
    EmptyTween(TweenManager* manager, double duration) : TweenCore(manager, duration, Ease::Linear) {}

protected:
    void ApplyCurve(int64_t, double) override {}
};

double Seconds(float duration) {
    return static_cast<double>(duration);
}

TweenManager& ManagerOf(const Node& node) {
    return node.GetWorld().Tweens();
}
// Two overloads, so that Field can get the node from a node or a component in the same way.
const Node& NodeOf(const Node& node) {
    return node;
}
const Node& NodeOf(const Component& component) {
    return component.GetNode();
}

// The tween keeps a bare pointer to the field, so the field must live as long as the owner: the
// link is what stops the writes once the owner is destroyed. A component is linked itself, not
// through its node, as it may be destroyed alone.
template <class T, class Owner> Tween Field(Owner& owner, T& field, T end, float duration) {
    auto core =
        ManagerOf(NodeOf(owner))
            .template Create<ValueTween<T, FieldAccess<T>>>(FieldAccess<T>{&field}, end, Seconds(duration));
    core->LinkTo(owner);
    return Tween(core);
}

} // namespace

// T is deduced from the end value alone, so lambdas can be passed directly, and an end of 1 makes
// an int tween where 1.f makes a float one. What the getter and setter reach must outlive the
// tween, unless the caller adds SetLink.
template <class T>
Tween Tweens::To(TweenManager& manager, std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    if (!getter || !setter) {
        Log::Error("Tweens::To needs both a getter and a setter; no tween made");
        return {};
    }
    FunctionAccess<T> access{std::move(getter), std::move(setter)};
    return Tween(manager.Create<ValueTween<T, FunctionAccess<T>>>(std::move(access), end, Seconds(duration)));
}

// T comes from the target and the end converts to it, so an end of 1 works for a float field.
template <class T> Tween Tweens::To(Node& owner, T& target, std::type_identity_t<T> end, float duration) {
    return Field<T>(owner, target, end, duration);
}

template <class T>
Tween Tweens::To(Component& owner, T& target, std::type_identity_t<T> end, float duration) {
    return Field<T>(owner, target, end, duration);
}

// The template bodies are only in this file, so a value type used elsewhere must be instantiated
// here; without its line, callers do not link.
#define TENFOLD_TWEEN_VALUE_TYPE(T)                                                                          \
    template Tween Tweens::To<T>(TweenManager&, std::type_identity_t<std::function<T()>>,                    \
                                 std::type_identity_t<std::function<void(T)>>, T, float);                    \
    template Tween Tweens::To<T>(Node&, T&, std::type_identity_t<T>, float);                                 \
    template Tween Tweens::To<T>(Component&, T&, std::type_identity_t<T>, float);
TENFOLD_TWEEN_VALUE_TYPE(float)
TENFOLD_TWEEN_VALUE_TYPE(int)
TENFOLD_TWEEN_VALUE_TYPE(Vec2)
TENFOLD_TWEEN_VALUE_TYPE(Vec3)
TENFOLD_TWEEN_VALUE_TYPE(Color)
#undef TENFOLD_TWEEN_VALUE_TYPE

Tween Tweens::Move(Node& node, Vec3 to, float duration) {
    return Field<Vec3>(node, node.LocalPosition, to, duration);
}

Tween Tweens::MoveWorld(Node& node, Vec3 to, float duration) {
    // World position is read and written through node calls, not a field, so Field cannot serve
    // and the link is set here.
    auto core = ManagerOf(node).Create<ValueTween<Vec3, WorldPositionAccess>>(WorldPositionAccess{&node}, to,
                                                                              Seconds(duration));
    core->LinkTo(node);
    return Tween(core);
}

Tween Tweens::Scale(Node& node, Vec3 to, float duration) {
    return Field<Vec3>(node, node.LocalScale, to, duration);
}

Tween Tweens::Scale(Node& node, float uniform, float duration) {
    return Scale(node, Vec3(uniform, uniform, uniform), duration);
}

Tween Tweens::Rotate(Node& node, float degrees, float duration) {
    // The angle is tweened as a plain number, not the short way round: 350 to 10 turns back
    // through 340 degrees.
    return Field<float>(node, node.LocalRotation, degrees, duration);
}

Tween Tweens::PunchScale(Node& node, Vec3 punch, float duration, int vibrato, float elasticity) {
    auto core =
        ManagerOf(node).Create<PunchTween>(node.LocalScale, punch, vibrato, elasticity, Seconds(duration));
    core->LinkTo(node);
    return Tween(core);
}

Tween Tweens::Fade(SpriteRenderer& sprite, float alpha, float duration) {
    return Field<float>(sprite, sprite.Tint.a, alpha, duration);
}

Tween Tweens::Fade(TextRenderer& text, float alpha, float duration) {
    return Field<float>(text, text.Tint.a, alpha, duration);
}

Tween Tweens::Fade(Image& image, float alpha, float duration) {
    return Field<float>(image, image.Tint.a, alpha, duration);
}

Tween Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return Field<float>(group, group.Alpha, alpha, duration);
}

// Writes the whole colour, alpha included, so when a Fade runs on the same sprite, the one stepped
// later in the pass decides the alpha.
Tween Tweens::Tint(SpriteRenderer& sprite, Color to, float duration) {
    return Field<Color>(sprite, sprite.Tint, to, duration);
}

Tween Tweens::Tint(TextRenderer& text, Color to, float duration) {
    return Field<Color>(text, text.Tint, to, duration);
}

Tween Tweens::Tint(Image& image, Color to, float duration) {
    return Field<Color>(image, image.Tint, to, duration);
}

Tween Tweens::Fill(Image& image, float amount, float duration) {
    return Field<float>(image, image.FillAmount, amount, duration);
}

Tween Tweens::MovePath(Node& node, std::vector<Vec3> waypoints, float duration) {
    auto core =
        ManagerOf(node).Create<PathTween>(node, PathType::Linear, std::move(waypoints), Seconds(duration));
    core->LinkTo(node);
    return Tween(core);
}

Tween Tweens::MoveBezier(Node& node, std::vector<Vec3> points, float duration) {
    if (points.size() % 3 != 0) {
        Log::Error("Tweens::MoveBezier: " + std::to_string(points.size()) +
                   " points do not make whole segments (two control points and an end each); the last " +
                   std::to_string(points.size() % 3) + " are left out");
        // Keeps whole groups of three: 7 points become 6, and 2 become none. The message above
        // must read the size before this cut.
        points.resize(points.size() - points.size() % 3);
    }
    auto core =
        ManagerOf(node).Create<PathTween>(node, PathType::CubicBezier, std::move(points), Seconds(duration));
    core->LinkTo(node);
    return Tween(core);
}

Tween Tweens::DelayedCall(TweenManager& manager, float seconds, std::function<void()> callback) {
    // The wait is the duration, so even 0 seconds waits for the manager's next pass. The callback
    // is the tween's OnComplete: a plain Kill before the end cancels it, Kill(true) runs it early,
    // and setting OnComplete on the returned handle replaces it.
    auto core = manager.Create<EmptyTween>(Seconds(seconds));
    core->SetOnComplete(std::move(callback));
    return Tween(core);
}

} // namespace engine
