#pragma once

#include "game/ads/IFullScreenAd.h"
#include "game/ui/ButtonBinding.h"
#include "game/ui/UIView.h"

#include <string>

namespace engine {
class Button;
class TextRenderer;
} // namespace engine

namespace tenfold {

class GameStateInfo;
class ILevelCompleteView;
class LevelCompleteSounds;
class RewardedAd;

// The screen after a won level: the level's score, a next button, and a rewarded ad that doubles the
// rewards and then goes on as the next button does.
class LevelCompleteView : public UIView, public IFullScreenAd {
public:
    static constexpr const char* RV_REWARD_NAME = "double_reward";
    static constexpr const char* RV_REWARD_TYPE = "collection";
    static constexpr int RV_REWARD_AMOUNT = 1;

    ILevelCompleteView* Listener = nullptr;
    engine::TextRenderer* ScoreText = nullptr;
    tenfold::LevelCompleteSounds* LevelCompleteSounds = nullptr;
    tenfold::GameStateInfo* GameStateInfo = nullptr;
    tenfold::RewardedAd* RewardedAd = nullptr;
    engine::Button* NextButton = nullptr;
    engine::Button* DoubleRewardsButton = nullptr;

    // The next button.
    void NextLevel();
    // The watch button.
    void DoubleRewards();
    // Kept for the rewards the screen may grant; nothing to grant yet.
    void GiveReward() {}

    // IFullScreenAd.
    void AdShown(FullScreenAd& sender, bool result, const std::string& placement) override;
    void AdHidden(FullScreenAd& sender, bool result, const std::string& placement) override;
    void OnAdLoaded(FullScreenAd& sender, bool result) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ButtonBinding _next;
    ButtonBinding _doubleRewards;
};

} // namespace tenfold
