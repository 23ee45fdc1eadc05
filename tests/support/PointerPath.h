#pragma once

#include "engine/core/Vector.h"
#include "engine/render/Camera.h"

#include <vector>

namespace tenfold::harness {

// A drag along a path of world points as a person draws it: every corner rounded off (cut a quarter of
// the way along the segments that meet there), a sideways wobble of up to `wobble` world units, and one
// canvas point per frame at constant speed over `frames` frames (frames + 1 points, the path's own first
// and last point at the ends).
std::vector<engine::Vec2> HumanDrag(const std::vector<engine::Vec3>& path, const engine::Camera& camera,
                                    int frames, float wobble);

} // namespace tenfold::harness
