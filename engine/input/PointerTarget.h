#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class Camera;

// Something the pointer can press (registered with the world when attached): the topmost target under the
// pointer receives the down, targets the pressed pointer moves into receive an enter, and the pressed target
// receives the up.
class PointerTarget : public Component {
public:
    PointerTarget* AsPointerTarget() final { return this; }

    // Whether the canvas point (reference pixels) falls on this target.
    virtual bool HitTest(const Camera& camera, Vec2 canvasPoint) const = 0;
    // Whether a pressed pointer moving to the point enters this target. The press area by default; a
    // smaller one lets a drag pass close by (between two diagonal neighbours, say) without entering.
    virtual bool HitTestWhilePressed(const Camera& camera, Vec2 canvasPoint) const {
        return HitTest(camera, canvasPoint);
    }
    // Larger is nearer the player; UI targets rank above every world target.
    virtual int64_t PickOrder() const = 0;

    virtual void OnPointerDown(Vec2 canvasPoint) { (void)canvasPoint; }
    virtual void OnPointerEnter(Vec2 canvasPoint) { (void)canvasPoint; }
    virtual void OnPointerUp(Vec2 canvasPoint) { (void)canvasPoint; }
};

} // namespace engine
