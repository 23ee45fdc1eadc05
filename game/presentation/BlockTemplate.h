#pragma once

#include "engine/scene/Resources.h"

namespace tenfold {

class GridSystem;
class MergeAnimationConfig;

// The block object template: the node with its Block component, its sprite layers, the number on its
// face and the (inactive) stack bubble template. The node's origin is the cell's lower-left corner; the
// face is centred half a unit up and right of it.
engine::ObjectTemplate MakeBlockTemplate(const MergeAnimationConfig* config, GridSystem* grid);

} // namespace tenfold
