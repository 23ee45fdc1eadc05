/*
 * Converts the node's local position and scale into a camera centre and half height, and asks for
 * further frames while the camera differs from them.
 */
#include "game/app/CameraRig.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace tenfold {

engine::Vec2 CameraRig::Center() const {
    const engine::Node& node = GetNode();
    return {RestCenter.x + node.LocalPosition.x, RestCenter.y + node.LocalPosition.y};
}

float CameraRig::HalfHeight() const {
    // A larger node means a closer look.
    const float scale = GetNode().LocalScale.y;
    // A rest half height of 5 at scale 2 gives 2.5; a scale of zero or less is treated as 1, which
    // avoids dividing by zero.
    return RestHalfHeight / (scale > 0.f ? scale : 1.f);
}

void CameraRig::Apply() {
    engine::Camera& camera = GetWorld().GetCamera();
    camera.Center = Center();
    camera.HalfHeight = HalfHeight();
}

bool CameraRig::WantsNextFrame() const {
    const engine::Camera& camera = GetWorld().GetCamera();
    const engine::Vec2 centre = Center();
    return camera.Center.x != centre.x || camera.Center.y != centre.y || camera.HalfHeight != HalfHeight();
}

} // namespace tenfold
