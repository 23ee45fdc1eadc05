#pragma once

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "game/ads/IFullScreenAd.h"
#include "game/gameplay/boosters/PowerUpType.h"
#include "game/gameplay/input/IBoosterPick.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Node;
class TextRenderer;
} // namespace engine

namespace tenfold {

class BoosterOverlay;
class GameLoop;
class ITouchable;
class Int;
class RewardedAd;
class UIRect;

// One booster's button in the HUD footer, with the number of boosters of its kind the player owns
// (a persisted count). The propeller fires on the press; the hammer and the swap arm the booster input
// state and show the overlay until the player picks their blocks or closes it. A count of 0 offers a
// rewarded ad that grants more; a button below its unlock level ignores presses.
class PowerUpButton : public engine::Component, public IFullScreenAd, public IBoosterPick {
public:
    // What an earned reward adds to the count.
    static constexpr int REWARD_COUNT = 2;
    static constexpr int DEFAULT_AMOUNT_TO_ADD = 2;
    static constexpr int DEFAULT_UNLOCK_LEVEL = 1;
    static constexpr const char* RV_PLACEMENT_PREFIX = "powerup_";
    static constexpr const char* RV_REWARD_TYPE = "boosters";

    UIRect* Rect = nullptr;
    PowerUpType Type = PowerUpType::Propeller;
    // Owned boosters; give it a persisted integer so the count survives runs.
    Int* Count = nullptr;
    // The current level number.
    Int* GameLevel = nullptr;
    engine::Node* NotificationObject = nullptr;
    engine::Node* ColorObject = nullptr;
    engine::Node* UnlockContainer = nullptr;
    engine::Node* LockContainer = nullptr;
    engine::Node* AdContainer = nullptr;
    engine::TextRenderer* NotificationText = nullptr;
    engine::TextRenderer* LockText = nullptr;
    tenfold::RewardedAd* RewardedAd = nullptr;
    // The press; its clicks run Execute while this button is enabled.
    engine::Button* Button = nullptr;

    // The press.
    void Execute();
    // Called after each block picked while this button is armed, with every block picked in this touch.
    // The hammer strikes the first pick; the swap fires once two blocks are picked.
    void PowerUpStep(std::vector<ITouchable*>& selectedBlocks) override;
    // The booster fired: back to normal input, one booster fewer, the button back in the footer.
    void PowerUpUsed();
    // Disarms and closes the overlay.
    void Cancel();
    // Opens the overlay with this button above it, or closes it and puts the button back in the footer.
    void ToggleOverlay();
    void UpdateUI();
    void GiveRVReward();

    // An earned reward (true) grants REWARD_COUNT boosters; the other calls do nothing.
    void AdShown(FullScreenAd& sender, bool result, const std::string& placement) override;
    void AdHidden(FullScreenAd& sender, bool result, const std::string& placement) override;
    void OnAdLoaded(FullScreenAd& sender, bool result) override;

    bool IsLocked() const;
    PowerUpType GetPowerUpType() const { return Type; }
    int CountValue() const;
    // "powerup_Propeller" and so on: the ad placement and the reward name.
    std::string RewardPlacement() const;

    void SetBoosterOverlay(BoosterOverlay* overlay) { _boosterOverlay = overlay; }
    BoosterOverlay* GetBoosterOverlay() const { return _boosterOverlay; }
    void SetUnlockLevel(int level) { _unlockLevel = level; }
    int UnlockLevel() const { return _unlockLevel; }
    void SetAmountToAdd(int amount) { _amountToAdd = amount; }
    // The footer place recorded at start: parent and sibling index.
    engine::Node* OriginalParent() const { return _originalParent.Get(); }
    int OriginalSiblingIndex() const { return _originalSiblingIndex; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // An armed button that goes takes the booster state with it: the input must not call it any more.
    void OnDestroy() override;

private:
    // The running level's loop while it takes input; null while a move is being resolved or no level runs.
    static GameLoop* ReadyGameLoop();
    void RecordOriginalPlace();
    void ReturnToOriginalPlace();
    void MoveAboveOverlay();
    void ShowRewardedAd();
    void ChangeCount(int amount);

    engine::WeakRef<engine::Node> _originalParent;
    int _originalSiblingIndex = -1;
    engine::Vec3 _originalLocalPosition;
    int _originalSortingOrder = 0;
    int _amountToAdd = DEFAULT_AMOUNT_TO_ADD;
    int _unlockLevel = DEFAULT_UNLOCK_LEVEL;
    BoosterOverlay* _boosterOverlay = nullptr;
    engine::EventToken _clickToken = 0;
    engine::WeakRef<engine::Button> _subscribedButton;
};

} // namespace tenfold
