#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Roots a UI tree: every node below it is laid out in canvas reference pixels (1080 x 1920, origin top-left,
// y down) and drawn after all world objects, in tree order. Several canvases stack by SortingOrder (larger on
// top; ties in tree order).
class Canvas : public Component {
public:
    int SortingOrder = 0;
};

} // namespace engine
