#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class TextRenderer;
} // namespace engine

namespace tenfold {

class RoundedFillBar;

// The loading screen of the boot: a bar that eases towards the mean of two progress sources (the game
// scene's load and the start-up of the ad and attribution services), then a fade of the whole screen.
// When the fade is over it raises LoadingCompleted once and destroys its object.
class Loading : public engine::Component {
public:
    using LoadingComplete = engine::Event<>;

    // Share of the remaining distance the bar covers each frame.
    static constexpr float EASE_RATE = 0.05f;
    // Above this the bar snaps to full.
    static constexpr float SNAP_THRESHOLD = 0.99f;
    // Alpha taken off each frame of the fade: 20 frames from full to nothing.
    static constexpr float FADE_STEP = 0.05f;

    // The run's: raised when the loading screen has faded out.
    static LoadingComplete& LoadingCompleted();
    // The run's, 0 to 1: the game scene's load, and the services' start-up (which may report more than 1;
    // anything from 1 on counts as done).
    static float SceneProgress();
    static void SetSceneProgress(float progress);
    static float SdkProgress();
    static void SetSdkProgress(float progress);

    RoundedFillBar* LoadingBarImage = nullptr;
    engine::CanvasGroup* CanvasGroup = nullptr;
    engine::TextRenderer* VersionText = nullptr;

    // One step of the fade.
    void Hide();

    float Progress() const { return _progress; }
    float NewProgress() const { return _newProgress; }
    bool IsFading() const { return _alpha < 1.f; }

protected:
    void Start() override;
    void Update() override;

private:
    float _progress = 0.f;
    float _newProgress = 0.f;
    float _alpha = 1.f;
    bool _completed = false;
};

} // namespace tenfold
