#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class TextRenderer;
} // namespace engine

namespace tenfold {

class RoundedFillBar;

// The loading screen of the boot: a bar that eases towards the game scene's load, then a short fade of the
// whole screen. When the fade is over it raises LoadingCompleted once and destroys its object. The ad and
// attribution services start in the background and never hold the player up: their progress is kept, not
// waited for, and the first ad is simply not ready yet. The screen lasts a few frames: the bar is full
// within three frames of the load and the fade takes three more.
class Loading : public engine::Component {
public:
    using LoadingComplete = engine::Event<>;

    // Share of the remaining distance the bar covers each frame.
    static constexpr float EASE_RATE = 0.6f;
    // Above this the bar snaps to full.
    static constexpr float SNAP_THRESHOLD = 0.9f;
    // Alpha taken off each frame of the fade: 3 frames from full to nothing.
    static constexpr float FADE_STEP = 1.f / 3.f;

    // The run's: raised when the loading screen has faded out.
    static LoadingComplete& LoadingCompleted();
    // The run's, 0 to 1: the game scene's load, which the bar shows; and the services' start-up (which may
    // report more than 1; anything from 1 on counts as done), kept for whoever asks.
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
    // The bar and the fade step once per frame until the screen is gone.
    bool WantsNextFrame() const override { return !_completed; }

private:
    float _progress = 0.f;
    float _newProgress = 0.f;
    float _alpha = 1.f;
    bool _completed = false;
};

} // namespace tenfold
