#pragma once

#include "engine/core/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/ads/IFullScreenAd.h"
#include "game/ui/ButtonBinding.h"
#include "game/ui/UIView.h"

#include <string>

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Node;
class TextRenderer;
} // namespace engine

namespace tenfold {

class GameplaySounds;
class IGameLoop;
class RewardedAd;

// The revive offer after a board with no merge left: the pop-up fades in after a second, then a countdown
// of ReviveTimer seconds runs (the number counts down, the ring fills). Watching the rewarded ad to its end
// revives; the countdown's end (or the close button) gives up. The countdown stands still while the ad is
// on screen or while the player holds a finger on the board to look at it.
class GameReviveView : public UIView, public IFullScreenAd {
public:
    static constexpr const char* DEFAULT_RV_PLACEMENT = "game_revive";
    static constexpr const char* RV_REWARD_NAME = "game_revive";
    static constexpr const char* RV_REWARD_TYPE = "collection";
    static constexpr int RV_REWARD_AMOUNT = 1;
    static constexpr int DEFAULT_REVIVE_TIMER = 5;
    // The pop-up stays hidden this long, then fades in over FADE_IN_SECONDS before the countdown starts.
    static constexpr double HIDDEN_SECONDS = 1.0;
    static constexpr float FADE_IN_SECONDS = 0.3f;
    // The beat of each new second: how much it swells, and for how long.
    static constexpr float PULSE = 0.14f;
    static constexpr float PULSE_SECONDS = 0.35f;

    std::string ReviveRVPlacement = DEFAULT_RV_PLACEMENT;
    tenfold::RewardedAd* RewardedAd = nullptr;
    engine::TextRenderer* TimerText = nullptr;
    engine::Image* FillImage = nullptr;
    engine::CanvasGroup* ContainerCanvasGroup = nullptr;
    int ReviveTimer = DEFAULT_REVIVE_TIMER;
    tenfold::GameplaySounds* GameplaySounds = nullptr;
    engine::Button* WatchButton = nullptr;
    engine::Button* CloseButton = nullptr;
    // Optional: pulses once each time the number changes, and the tints of the ring and the number, the
    // last one for the final second.
    engine::Node* PulseObject = nullptr;
    engine::Color CountdownTint = engine::Color::White();
    engine::Color LastSecondTint = engine::Color(0.9f, 0.28f, 0.3f, 1.f);

    void Initialize(IGameLoop* listener) { _gameLoopListener = listener; }

    // The watch button: asks for the rewarded ad; the countdown goes on until the ad is on screen, or, asked
    // for before the countdown started, is held from its start. A countdown that runs out while the ad is
    // asked for or shown ends the offer only when the ad ends without its reward.
    void Revive();
    // The countdown's end, and the close button.
    void ReviveExpired();
    // Before the countdown has started both do nothing; resuming does nothing while an ad holds it.
    void PauseReviveTimer();
    void ResumeReviveTimer();

    // IFullScreenAd.
    void AdShown(FullScreenAd& sender, bool result, const std::string& placement) override;
    void AdHidden(FullScreenAd& sender, bool result, const std::string& placement) override;
    void OnAdLoaded(FullScreenAd& sender, bool result) override;

    int ReviveTimeLeft() const { return _reviveTimeLeft; }
    bool IsCounting() const { return _reviveAnimationSequence.IsPlaying(); }
    bool HasCountdown() const { return _reviveAnimationSequence.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine TimerSequence();
    void CountdownEnded();
    void ShowTimeLeft();

    IGameLoop* _gameLoopListener = nullptr;
    int _reviveTimeLeft = 0;
    int _shownTimeLeft = -1;
    engine::Tween _pulse;
    engine::Sequence _reviveAnimationSequence;
    // The revive ad: none, asked for while the countdown runs (it runs on until the ad is on screen), or
    // holding the countdown (on screen, or asked for before the countdown existed).
    enum class AdWait { None, Asked, Holding };
    AdWait _ad = AdWait::None;
    // The countdown ran out while an ad was asked for or on screen; the offer ends when that ad does.
    bool _expiryDeferred = false;
    ButtonBinding _watch;
    ButtonBinding _close;
};

} // namespace tenfold
