#pragma once

#include "engine/core/Vector.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

// One pointer sample in canvas reference pixels (1080 x 1920 portrait, origin top-left). Mouse and the
// first touch both arrive as this single pointer.
struct PointerEvent {
    PointerPhase Phase = PointerPhase::Down;
    Vec2 Position;
};

} // namespace engine
