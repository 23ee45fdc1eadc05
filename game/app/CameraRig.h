#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace tenfold {

// Puts its node's transform onto the world's camera every frame, so the camera shakes (which move and
// scale this node) move and zoom the whole view. At rest the node stands at the origin with scale 1 and
// the camera shows the rest view.
class CameraRig : public engine::Component {
public:
    engine::Vec2 RestCenter;
    float RestHalfHeight = 5.f;

protected:
    void Start() override { Apply(); }
    void Update() override { Apply(); }
    // Until the camera shows where the node now stands.
    bool WantsNextFrame() const override;

private:
    void Apply();
    engine::Vec2 Center() const;
    float HalfHeight() const;
};

} // namespace tenfold
