#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

// Clips everything the node and the nodes below it draw to a rectangle of Size (local units, centred on the
// node's origin), world or canvas. On screen the clip is the upright box around that rectangle; clips of
// nodes above intersect with it.
class ClipRect : public Component {
public:
    Vec2 Size{1.f, 1.f};
};

} // namespace engine
