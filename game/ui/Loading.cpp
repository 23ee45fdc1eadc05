#include "game/ui/Loading.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Version.h"
#include "game/ui/RoundedFillBar.h"

#include <algorithm>

namespace tenfold {

Loading::LoadingComplete Loading::LoadingCompleted;
float Loading::SceneProgress = 0.f;
float Loading::SdkProgress = 0.f;

namespace {

constexpr float ALPHA_EPSILON = 1e-4f;

} // namespace

void Loading::ResetProgress() {
    SceneProgress = 0.f;
    SdkProgress = 0.f;
    LoadingCompleted.Clear();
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
    const float target = std::clamp((SceneProgress + SdkProgress) * 0.5f, 0.f, 1.f);
    _newProgress = target;
    if (_progress < target) {
        _progress += (target - _progress) * EASE_RATE;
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
    const float current = CanvasGroup != nullptr ? CanvasGroup->Alpha : _alpha;
    _alpha = current - FADE_STEP;
    // Twenty float steps of 0.05 from 1 land a hair off zero; that counts as faded out.
    if (_alpha <= ALPHA_EPSILON) {
        _alpha = 0.f;
    }
    if (CanvasGroup != nullptr) {
        CanvasGroup->Alpha = _alpha;
    }
    if (_alpha > 0.f) {
        return;
    }
    _completed = true;
    LoadingCompleted.Invoke();
    GetWorld().Destroy(GetNode());
}

} // namespace tenfold
