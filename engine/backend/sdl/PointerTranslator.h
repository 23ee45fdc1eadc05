#pragma once

#include "engine/core/Vector.h"
#include "engine/input/Pointer.h"

#include <SDL.h>

#include <optional>

namespace engine {

// Turns SDL mouse and touch events into the world's single pointer, in canvas reference pixels: the left
// mouse button, or the first finger down while no other press is held. Mouse events SDL makes up from
// touches are ignored (the touch itself is used), as is motion while nothing is pressed.
class PointerTranslator {
public:
    // windowSize is in window coordinates (the units of mouse positions).
    std::optional<PointerEvent> Translate(const SDL_Event& event, Vec2 windowSize);
    // Ends a press that can no longer end by itself (the window lost focus): an Up where it was last seen.
    std::optional<PointerEvent> Release();
    bool IsPressed() const { return _source != Source::None; }

private:
    enum class Source { None, Mouse, Touch };

    std::optional<PointerEvent> Press(Source source, Vec2 canvasPoint);
    std::optional<PointerEvent> Move(Vec2 canvasPoint);
    std::optional<PointerEvent> Lift(Vec2 canvasPoint);

    Source _source = Source::None;
    SDL_FingerID _finger = 0;
    Vec2 _last;
};

} // namespace engine
