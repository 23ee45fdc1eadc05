#pragma once

#include "engine/tween/Tween.h"
#include "game/ads/IFullScreenAd.h"
#include "game/ui/ButtonBinding.h"
#include "game/ui/UIView.h"

#include <string>

namespace engine {
class Button;
class Image;
class Node;
class TextRenderer;
} // namespace engine

namespace tenfold {

class BlockColorConfig;
class GameStateInfo;
class ILevelCompleteView;
class LevelCompleteSounds;
class RewardedAd;

// The screen after a won level: the reached number as a big block, the level's score counting up under
// falling confetti, a next button, and a rewarded ad that doubles the level's score and then goes on as
// the next button does.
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
    // Optional celebration: the reached number as a big block (its face and digit), a container whose
    // children fall as confetti, and the colours the blocks use.
    engine::Image* NumberBlock = nullptr;
    engine::TextRenderer* NumberText = nullptr;
    engine::Node* Confetti = nullptr;
    const tenfold::BlockColorConfig* BlockColorConfig = nullptr;

    // The score counts up from 0 to the level's score over this long, once the card is up.
    static constexpr float COUNT_UP_SECONDS = 1.f;
    static constexpr float CONFETTI_SECONDS = 2.2f;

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
    void ShowReachedNumber();
    void CountUp();
    void DropConfetti();

    ButtonBinding _next;
    ButtonBinding _doubleRewards;
    int _shownScore = 0;
    engine::Tween _countUp;
};

} // namespace tenfold
