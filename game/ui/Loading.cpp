/*
 * Moves the loading bar towards the scene's progress, then fades the screen and announces that
 * loading is done. The progress values and the completion event live in the current GameContext,
 * so other code can set or subscribe to them without a Loading object. Update eases the bar frame
 * by frame and, once it is full, calls Hide for one fade step per frame.
 */
#include "game/ui/Loading.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameContext.h"
#include "game/core/Version.h"
#include "game/ui/RoundedFillBar.h"

#include <algorithm>

namespace tenfold {

namespace {

constexpr float ALPHA_EPSILON = 1e-4f;

struct LoadingState {
    Loading::LoadingComplete LoadingCompleted;
    float SceneProgress = 0.f;
    float SdkProgress = 0.f;
};

LoadingState& GetState() {
    return GameContext::Current().Get<LoadingState>();
}

} // namespace

Loading::LoadingComplete& Loading::LoadingCompleted() {
    return GetState().LoadingCompleted;
}

float Loading::SceneProgress() {
    return GetState().SceneProgress;
}

void Loading::SetSceneProgress(float progress) {
    GetState().SceneProgress = progress;
}

float Loading::SdkProgress() {
    return GetState().SdkProgress;
}

void Loading::SetSdkProgress(float progress) {
    GetState().SdkProgress = progress;
}

void Loading::Start() {
    if (LoadingBarImage != nullptr) {
        LoadingBarImage->SetFillAmount(0.f);
    }
    if (VersionText != nullptr) {
        VersionText->Text = GameVersion();
    }
}

void Loading::Update() {
    const float target = std::clamp(SceneProgress(), 0.f, 1.f);
    _newProgress = target;
    // The bar moves forward only; a target that drops leaves it where it is.
    if (_progress < target) {
        _progress += (target - _progress) * EASE_RATE;
        // Easing alone would just creep closer to the target. The snap gives exactly 1, which the
        // equality test below relies on. With the scene loaded, the bar goes 0.6, 0.84, then
        // 0.936, which snaps to 1, and that same call takes the first fade step.
        if (_progress > SNAP_THRESHOLD) {
            _progress = 1.f;
        }
        if (LoadingBarImage != nullptr) {
            LoadingBarImage->SetFillAmount(_progress);
        }
    }
    if (_progress == 1.f) {
        Hide();
    }
}

void Loading::Hide() {
    if (_completed) {
        return;
    }
    // The group's own alpha is the starting point when there is one; _alpha stands in without it,
    // so the fade still finishes.
    const float current = CanvasGroup != nullptr ? CanvasGroup->Alpha : _alpha;
    _alpha = current - FADE_STEP;
    // Float steps from 1 land a hair off zero; that counts as faded out.
    if (_alpha <= ALPHA_EPSILON) {
        _alpha = 0.f;
    }
    if (CanvasGroup != nullptr) {
        CanvasGroup->Alpha = _alpha;
    }
    if (_alpha > 0.f) {
        return;
    }
    // Set before the event, so a listener that calls Hide again cannot raise it twice. The node is
    // destroyed last, after the listeners have run.
    _completed = true;
    LoadingCompleted().Invoke();
    GetWorld().Destroy(GetNode());
}

} // namespace tenfold
