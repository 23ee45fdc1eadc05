#include "game/ui/LevelCompleteView.h"

#include "engine/core/Log.h"
#include "engine/render/TextRenderer.h"
#include "game/ads/AdListenerRelay.h"
#include "game/ads/AdReward.h"
#include "game/ads/RewardedAd.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/haptics/ButtonFeedbacks.h"
#include "game/sounds/LevelCompleteSounds.h"
#include "game/ui/ILevelCompleteView.h"

namespace tenfold {

void LevelCompleteView::OnEnable() {
    if (ScoreText != nullptr) {
        ScoreText->Text = std::to_string(GameStateInfo != nullptr ? GameStateInfo->Score : 0);
    }
    LogOwnInteraction(UIViewAction::open);
    if (LevelCompleteSounds != nullptr) {
        LevelCompleteSounds->PlayLevelCompleteSound(LevelCompleteSounds::LEVEL_COMPLETE_VOLUME);
    }
    _next.Bind(NextButton, [this] { NextLevel(); });
    _doubleRewards.Bind(DoubleRewardsButton, [this] { DoubleRewards(); });
}

void LevelCompleteView::OnDisable() {
    _next.Unbind();
    _doubleRewards.Unbind();
}

void LevelCompleteView::NextLevel() {
    if (Listener != nullptr) {
        Listener->Next();
    }
    ButtonFeedbacks::ButtonPressedMed();
    LogOwnInteraction(UIViewAction::button_press);
}

void LevelCompleteView::DoubleRewards() {
    if (RewardedAd == nullptr) {
        engine::Log::Warning("[WARN][LevelCompleteView] No rewarded ad wired; the rewards cannot be doubled");
        return;
    }
    const AdReward reward(GetUIName(), RV_REWARD_NAME, RV_REWARD_TYPE, RV_REWARD_AMOUNT);
    RewardedAd->Show(reward, &AdListenerRelay<LevelCompleteView>::For(*this));
}

void LevelCompleteView::AdShown(FullScreenAd& sender, bool result, const std::string& placement) {
    (void)sender;
    (void)result;
    (void)placement;
}

void LevelCompleteView::AdHidden(FullScreenAd& sender, bool result, const std::string& placement) {
    (void)sender;
    (void)placement;
    if (result) {
        NextLevel();
    }
}

void LevelCompleteView::OnAdLoaded(FullScreenAd& sender, bool result) {
    (void)sender;
    (void)result;
}

} // namespace tenfold
