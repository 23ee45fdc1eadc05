#pragma once

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Node;
class TextRenderer;
} // namespace engine

namespace platform {

// The card the demo network shows for an ad, over the whole screen: a scrim that swallows every press, an
// opaque card (the ad: a press on it is a click) with the title "Ad", a countdown and a close button. Closing
// is allowed at any time; the card reports whether the countdown ran out first (the ad was watched to the
// end).
class DemoAdCard final : public engine::Component {
public:
    // Above the game's own canvas buttons.
    static constexpr int SORTING_ORDER = 100000;

    struct Callbacks {
        std::function<void()> Displayed;
        std::function<void()> Watched;
        std::function<void()> Clicked;
        std::function<void(bool watched)> Closed;
    };

    // Builds the card's nodes under `canvas` (laid out in canvas reference pixels), drawn above its siblings.
    static DemoAdCard& Create(engine::Node& canvas, const std::string& title);

    // Reports Displayed on the next frame, then counts `seconds` of game time down; when they ran out it
    // reports Watched and, with `autoClose`, closes itself `closeDelaySeconds` later.
    void Play(double seconds, bool autoClose, double closeDelaySeconds, std::string watchedText,
              Callbacks callbacks);
    // A still card with a message and a close button (no countdown, no reports but Closed).
    void ShowMessage(const std::string& text, Callbacks callbacks);

    // What the close button and the backdrop do; tests may call them directly.
    void PressClose();
    void PressAd();
    // Forgets the callbacks (their owner is going away); the card stays until closed.
    void Detach() { _callbacks = {}; }

    bool IsWatched() const { return _watched; }
    bool IsClosed() const { return _closed; }

    // The card's face.
    engine::Image* Backdrop = nullptr;
    engine::TextRenderer* TitleText = nullptr;
    engine::TextRenderer* CountdownText = nullptr;
    engine::Button* AdButton = nullptr;
    engine::Button* CloseButton = nullptr;

private:
    engine::Routine Run(double seconds, bool autoClose, double closeDelaySeconds, std::string watchedText);
    void WireButtons();

    Callbacks _callbacks;
    bool _watched = false;
    bool _closed = false;
    bool _wired = false;
};

} // namespace platform
