#pragma once

#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "game/ads/IFullScreenAd.h"
#include "game/ui/UIView.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class TextRenderer;
class World;
} // namespace engine

namespace tenfold {

class BlockColorConfig;
class GameStateInfo;
class GameplaySounds;
class RewardedAd;

// The milestone screen shown over the level when the player reaches a new number. Continuing closes it;
// watching a rewarded ad to its end earns an extra rocket for the propeller and closes it too. One shared
// screen, made from the "MilestoneCompletedView" template on first use and reused; the pending callback
// runs once when it closes.
class MilestoneCompletedView : public UIView, public IFullScreenAd {
public:
    static constexpr const char* TEMPLATE_NAME = "MilestoneCompletedView";
    static constexpr const char* RV_PLACEMENT = "number_upgrade";
    static constexpr const char* RV_REWARD_NAME = "extra_rocket";
    static constexpr const char* RV_REWARD_TYPE = "collection";
    static constexpr int32_t RV_REWARD_AMOUNT = 1;

    engine::TextRenderer* DescText = nullptr;
    engine::Image* NumberImage = nullptr;
    engine::Button* ContinueButton = nullptr;
    engine::Button* RVButton = nullptr;
    tenfold::GameplaySounds* GameplaySounds = nullptr;
    tenfold::GameStateInfo* GameStateInfo = nullptr;
    const tenfold::BlockColorConfig* BlockColorConfig = nullptr;
    tenfold::RewardedAd* RewardedAd = nullptr;

    // Where the shared screen is made; forgets a screen made before.
    static void Bind(engine::World* world);
    // Shows the screen; `callback` (may be empty) runs once when it closes. When the screen cannot be
    // made the error is logged and the callback runs at once, so the level goes on.
    static void Create(std::function<void()> callback);
    // The shared screen, null until first made (or after its world went).
    static MilestoneCompletedView* Instance();

    static std::string DescriptionText(int number) {
        return "You've merged to " + std::to_string(number) + "!";
    }

    void Init(std::function<void()> callback);
    // The continue button.
    void Continue();
    // The watch button: asks for the rewarded ad.
    void WatchAd();
    bool HasPendingCallback() const { return static_cast<bool>(_callback); }

    // An earned reward (true) claims the extra rocket and closes the screen; the other calls do nothing.
    void AdShown(FullScreenAd& sender, bool result, const std::string& placement) override;
    void AdHidden(FullScreenAd& sender, bool result, const std::string& placement) override;
    void OnAdLoaded(FullScreenAd& sender, bool result) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static MilestoneCompletedView* MakeInstance();
    void Resume();
    void ShowNumber(int number);

    std::function<void()> _callback;
    engine::EventToken _continueToken = 0;
    engine::EventToken _watchToken = 0;
    engine::WeakRef<engine::Button> _subscribedContinue;
    engine::WeakRef<engine::Button> _subscribedWatch;
};

} // namespace tenfold
