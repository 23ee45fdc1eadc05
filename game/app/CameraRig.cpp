#include "game/app/CameraRig.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace tenfold {

void CameraRig::Apply() {
    const engine::Node& node = GetNode();
    engine::Camera& camera = GetWorld().GetCamera();
    camera.Center = {RestCenter.x + node.LocalPosition.x, RestCenter.y + node.LocalPosition.y};
    // A larger node means a closer look.
    const float zoom = node.LocalScale.y > 0.f ? node.LocalScale.y : 1.f;
    camera.HalfHeight = RestHalfHeight / zoom;
}

} // namespace tenfold
