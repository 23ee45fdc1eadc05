#pragma once

#include "engine/core/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

class CanvasGroup;
class Component;
class Image;
class Node;
class SpriteRenderer;
class TextRenderer;
class TweenManager;

// Makers of tweens. Each starts running at once (see TweenManager for the first frame), eases with
// OutQuad unless SetEase says otherwise, and starts from the value its target has when it starts
// (after any delay). Tweens on a node or a component are linked to it: they die with it, silently.
class Tweens {
public:
    Tweens() = delete;

    // A value behind a getter and a setter (float, int, Vec2, Vec3 or Color); link it with SetLink when
    // they reach into a node.
    template <class T>
    static Tween To(TweenManager& manager, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    // A value owned by (or living as long as) a node or a component.
    template <class T> static Tween To(Node& owner, T& target, std::type_identity_t<T> end, float duration);
    template <class T>
    static Tween To(Component& owner, T& target, std::type_identity_t<T> end, float duration);

    // Local position, world position, local scale, rotation about z in degrees.
    static Tween Move(Node& node, Vec3 to, float duration);
    static Tween MoveWorld(Node& node, Vec3 to, float duration);
    static Tween Scale(Node& node, Vec3 to, float duration);
    static Tween Scale(Node& node, float uniform, float duration);
    static Tween Rotate(Node& node, float degrees, float duration);
    // Shakes the local scale around the one it starts from and ends on it (see PunchCurve): `vibrato`
    // swings, each swing back `elasticity` of the swing out.
    static Tween PunchScale(Node& node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);

    // The alpha of the tint (or of the group).
    static Tween Fade(SpriteRenderer& sprite, float alpha, float duration);
    static Tween Fade(TextRenderer& text, float alpha, float duration);
    static Tween Fade(Image& image, float alpha, float duration);
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    // The whole tint, alpha included.
    static Tween Tint(SpriteRenderer& sprite, Color to, float duration);
    static Tween Tint(TextRenderer& text, Color to, float duration);
    static Tween Tint(Image& image, Color to, float duration);
    static Tween Fill(Image& image, float amount, float duration);

    // Along straight lines from where the node is through the waypoints (local space), at constant speed.
    static Tween MovePath(Node& node, std::vector<Vec3> waypoints, float duration);
    // Along cubic Bézier segments from where the node is: per segment two control points, then its end.
    static Tween MoveBezier(Node& node, std::vector<Vec3> points, float duration);

    // Calls after this many seconds (of scaled time unless SetUpdate(true)).
    static Tween DelayedCall(TweenManager& manager, float seconds, std::function<void()> callback);
};

} // namespace engine
