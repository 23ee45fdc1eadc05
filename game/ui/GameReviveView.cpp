#include "game/ui/GameReviveView.h"

#include "engine/core/Log.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ads/AdListenerRelay.h"
#include "game/ads/AdReward.h"
#include "game/ads/RewardedAd.h"
#include "game/gameplay/IGameLoop.h"
#include "game/haptics/UIFeedbacks.h"

#include <utility>

namespace tenfold {

void GameReviveView::OnEnable() {
    _reviveTimeLeft = ReviveTimer;
    _shownTimeLeft = -1;
    ShowTimeLeft();
    _watch.Bind(WatchButton, [this] { Revive(); });
    _close.Bind(CloseButton, [this] { ReviveExpired(); });
    StartRoutine(TimerSequence());
}

void GameReviveView::OnDisable() {
    _watch.Unbind();
    _close.Unbind();
    _reviveAnimationSequence.Kill();
    _pulse.Kill();
}

void GameReviveView::ShowTimeLeft() {
    if (_reviveTimeLeft == _shownTimeLeft) {
        return;
    }
    const bool first = _shownTimeLeft < 0;
    _shownTimeLeft = _reviveTimeLeft;
    const engine::Color tint = _reviveTimeLeft <= 1 ? LastSecondTint : CountdownTint;
    if (TimerText != nullptr) {
        TimerText->Text = std::to_string(_reviveTimeLeft);
        TimerText->Tint = tint;
    }
    if (FillImage != nullptr) {
        FillImage->Tint = tint;
    }
    // A beat each second: the number and its ring swell and settle.
    if (!first && PulseObject != nullptr) {
        _pulse.Kill();
        PulseObject->LocalScale = engine::Vec3::One();
        _pulse = engine::Tweens::PunchScale(*PulseObject, {PULSE, PULSE, 0.f}, PULSE_SECONDS, 4, 0.5f);
    }
}

engine::Routine GameReviveView::TimerSequence() {
    // Its buttons take presses only once the pop-up is fully shown: nobody gives up on an offer unseen.
    if (ContainerCanvasGroup != nullptr) {
        ContainerCanvasGroup->Alpha = 0.f;
        ContainerCanvasGroup->Interactable = false;
        ContainerCanvasGroup->GetNode().SetActive(true);
    }
    co_await engine::Wait(HIDDEN_SECONDS);
    if (ContainerCanvasGroup != nullptr) {
        engine::Tween fadeIn = engine::Tweens::Fade(*ContainerCanvasGroup, 1.f, FADE_IN_SECONDS);
        co_await fadeIn;
        ContainerCanvasGroup->Interactable = true;
    }
    if (FillImage != nullptr) {
        FillImage->FillAmount = 0.f;
    }
    const auto seconds = static_cast<float>(ReviveTimer);
    engine::Tween countdown = engine::Tweens::To(*this, _reviveTimeLeft, 1, seconds)
                                  .SetEase(engine::Ease::Linear)
                                  .OnUpdate([this] { ShowTimeLeft(); })
                                  .OnComplete([this] { CountdownEnded(); });
    _reviveAnimationSequence = engine::Sequence(GetWorld().Tweens());
    if (FillImage != nullptr) {
        _reviveAnimationSequence.Append(
            engine::Tweens::Fill(*FillImage, 1.f, seconds).SetEase(engine::Ease::Linear));
    }
    _reviveAnimationSequence.Join(countdown).SetLink(*this);
    if (_ad == AdWait::Holding) {
        // Asked for before the countdown existed: it waits for that ad from its first second.
        PauseReviveTimer();
    }
    LogOwnInteraction(UIViewAction::open);
}

void GameReviveView::CountdownEnded() {
    // An ad asked for in the last moment may still pay: the offer ends when that ad is over, not under it.
    if (_ad != AdWait::None) {
        _expiryDeferred = true;
        return;
    }
    ReviveExpired();
}

void GameReviveView::PauseReviveTimer() {
    _reviveAnimationSequence.Pause();
}

void GameReviveView::ResumeReviveTimer() {
    // A finger leaving the board does not restart a countdown that an ad holds.
    if (_ad == AdWait::Holding) {
        return;
    }
    _reviveAnimationSequence.Play();
}

void GameReviveView::Revive() {
    UIFeedbacks::ButtonPressedLow();
    if (RewardedAd == nullptr) {
        engine::Log::Warning(
            "[WARN][GameReviveView] No rewarded ad wired; the revive offer cannot be watched");
        return;
    }
    const AdReward reward(ReviveRVPlacement, RV_REWARD_NAME, RV_REWARD_TYPE, RV_REWARD_AMOUNT);
    if (!RewardedAd->Show(reward, &AdListenerRelay<GameReviveView>::For(*this))) {
        return; // no ad ready: no report follows, the offer goes on
    }
    // A running countdown goes on until the ad is on screen; one not yet built would have nothing to pause
    // then, and would run out under the ad, so it is held from now.
    _ad = HasCountdown() ? AdWait::Asked : AdWait::Holding;
}

void GameReviveView::ReviveExpired() {
    UIFeedbacks::ButtonPressedLow();
    LogOwnInteraction(UIViewAction::button_press_close);
    if (_gameLoopListener != nullptr) {
        _gameLoopListener->ReviveExpired();
    }
}

void GameReviveView::AdShown(FullScreenAd& sender, bool result, const std::string& placement) {
    (void)sender;
    (void)placement;
    // An ad that could not be displayed reports no "hidden" afterwards: the countdown must not stop for it.
    if (!result) {
        const bool held = std::exchange(_ad, AdWait::None) == AdWait::Holding;
        if (_expiryDeferred) {
            ReviveExpired();
        } else if (held) {
            ResumeReviveTimer();
        }
        return;
    }
    _ad = AdWait::Holding;
    PauseReviveTimer();
}

void GameReviveView::AdHidden(FullScreenAd& sender, bool result, const std::string& placement) {
    (void)sender;
    (void)placement;
    _ad = AdWait::None;
    if (!result) {
        if (_expiryDeferred) {
            ReviveExpired();
            return;
        }
        ResumeReviveTimer();
        return;
    }
    if (_gameLoopListener != nullptr) {
        _gameLoopListener->Revive();
    }
    LogOwnInteraction(UIViewAction::button_press);
}

void GameReviveView::OnAdLoaded(FullScreenAd& sender, bool result) {
    (void)sender;
    (void)result;
}

} // namespace tenfold
