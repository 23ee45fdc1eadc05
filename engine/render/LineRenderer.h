#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

// A polyline in its node's local space, its colour blended from start to end.
class LineRenderer : public Component {
public:
    std::vector<Vec3> Points;
    Color StartColor = Color::White();
    Color EndColor = Color::White();
    float Width = 0.18f;
    int SortingLayer = 0;
    int SortingOrder = 0;

    int PositionCount() const { return static_cast<int>(Points.size()); }
    void SetPositionCount(int count) { Points.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
};

} // namespace engine
