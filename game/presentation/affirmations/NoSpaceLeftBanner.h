#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

#include <vector>

namespace engine {
class SpriteRenderer;
class TextRenderer;
class World;
} // namespace engine

namespace tenfold {

class GameplaySounds;

// The banner that says no merge is left, below the board. Each showing is a new instance of the
// "NoSpaceLeftBanner" template, destroyed by its owner through Hide; it has no hide animation.
class NoSpaceLeftBanner : public engine::Component {
public:
    static constexpr const char* NAME = "NoSpaceLeftBanner";
    static constexpr float POSITION_Y = -4.5f;

    std::vector<engine::SpriteRenderer*> SpriteRenderers;
    engine::TextRenderer* Text = nullptr;
    float ShowDuration = 0.5f;
    float ShowAlphaValue = 1.f;
    // Neither is read: the banner stays until its owner hides it, and goes without an animation.
    float WaitDuration = 1.f;
    float HideDuration = 0.3f;
    float TextScaleFactor = 1.5f;
    engine::Ease EaseType = engine::Ease::OutQuad;
    float ObjectScaleFactor = 0.1f;
    int PunchVibrato = 10;
    float PunchElasticity = 1.f;
    tenfold::GameplaySounds* GameplaySounds = nullptr;

    // A new, hidden banner at (0, -4.5) under the world's root; null (logged) without a world or a template.
    static NoSpaceLeftBanner* Create(engine::World* world);

    // Sound and fail haptic; the sprites fade in, the text fades in while it shrinks to its size, and then
    // the whole banner punches.
    void Show();
    // Destroys the banner (at the end of the frame).
    void Hide();
    bool IsShown() const { return _shown; }

private:
    bool _shown = false;
};

} // namespace tenfold
