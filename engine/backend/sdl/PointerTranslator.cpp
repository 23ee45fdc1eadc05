/*
 * Merges mouse and finger input into one press at a time. _source records who holds the pointer:
 * Press claims it, motion counts only from the holder, and Lift gives it up, so a Down is followed
 * by its own Up before another Down can come. Positions are fitted to the window size passed with
 * each event, so a resize in the middle of a press applies from the next event. Points over the
 * bars are not clamped and land outside the canvas.
 */
#include "engine/backend/sdl/PointerTranslator.h"

#include "engine/backend/sdl/Letterbox.h"

namespace engine {

namespace {

// SDL_TOUCH_MOUSEID, without the C cast of its macro.
constexpr Uint32 TOUCH_MOUSE_ID = ~Uint32{0};

// In a 540 x 960 window the scale is 0.5 with no offset, so the mouse at (270, 480) becomes (540,
// 960).
Vec2 MouseToCanvas(int x, int y, Vec2 windowSize) {
    return Letterbox::Fit(windowSize.x, windowSize.y)
        .ToCanvas({static_cast<float>(x), static_cast<float>(y)});
}

// Finger positions come normalised to the window.
Vec2 FingerToCanvas(float x, float y, Vec2 windowSize) {
    // Back to window units first, so that the letterbox treats it like a mouse position: 0.5
    // across a 540-wide window is 270.
    return Letterbox::Fit(windowSize.x, windowSize.y).ToCanvas({x * windowSize.x, y * windowSize.y});
}

} // namespace

std::optional<PointerEvent> PointerTranslator::Translate(const SDL_Event& event, Vec2 windowSize) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // A click made while a finger holds the pointer is dropped whole: _source never becomes
        // Mouse, so its release is ignored as well.
        if (event.button.which == TOUCH_MOUSE_ID || event.button.button != SDL_BUTTON_LEFT ||
            _source != Source::None) {
            return std::nullopt;
        }
        return Press(Source::Mouse, MouseToCanvas(event.button.x, event.button.y, windowSize));
    case SDL_MOUSEMOTION:
        if (event.motion.which == TOUCH_MOUSE_ID || _source != Source::Mouse) {
            return std::nullopt;
        }
        return Move(MouseToCanvas(event.motion.x, event.motion.y, windowSize));
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == TOUCH_MOUSE_ID || event.button.button != SDL_BUTTON_LEFT ||
            _source != Source::Mouse) {
            return std::nullopt;
        }
        return Lift(MouseToCanvas(event.button.x, event.button.y, windowSize));
    case SDL_FINGERDOWN:
        if (_source != Source::None) {
            return std::nullopt;
        }
        // Other fingers may move or lift during the press; the stored id keeps them from steering
        // or ending it.
        _finger = event.tfinger.fingerId;
        return Press(Source::Touch, FingerToCanvas(event.tfinger.x, event.tfinger.y, windowSize));
    case SDL_FINGERMOTION:
        if (_source != Source::Touch || event.tfinger.fingerId != _finger) {
            return std::nullopt;
        }
        return Move(FingerToCanvas(event.tfinger.x, event.tfinger.y, windowSize));
    case SDL_FINGERUP:
        if (_source != Source::Touch || event.tfinger.fingerId != _finger) {
            return std::nullopt;
        }
        return Lift(FingerToCanvas(event.tfinger.x, event.tfinger.y, windowSize));
    default:
        return std::nullopt;
    }
}

std::optional<PointerEvent> PointerTranslator::Release() {
    if (_source == Source::None) {
        return std::nullopt;
    }
    // There is no event to take a position from, hence _last. The real release, if it still
    // arrives, finds _source at None and yields no second Up.
    return Lift(_last);
}

std::optional<PointerEvent> PointerTranslator::Press(Source source, Vec2 canvasPoint) {
    _source = source;
    _last = canvasPoint;
    return PointerEvent{PointerPhase::Down, canvasPoint};
}

std::optional<PointerEvent> PointerTranslator::Move(Vec2 canvasPoint) {
    _last = canvasPoint;
    return PointerEvent{PointerPhase::Move, canvasPoint};
}

std::optional<PointerEvent> PointerTranslator::Lift(Vec2 canvasPoint) {
    _source = Source::None;
    _last = canvasPoint;
    return PointerEvent{PointerPhase::Up, canvasPoint};
}

} // namespace engine
