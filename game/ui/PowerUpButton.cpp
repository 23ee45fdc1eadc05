/*
 * Turns presses on a booster button into a fired booster, an armed pick or a rewarded ad, and
 * keeps the count and its badges in step. Execute chooses the path: a propeller starts its routine
 * on the game loop at once, while hammer and swap toggle the input state and the overlay, and
 * PowerUpStep later receives the picked blocks. A booster is spent only after its routine has been
 * started. While armed with an overlay, the button's node lives inside that overlay, so its footer
 * place must be recorded before the move and is restored from that record.
 */
#include "game/ui/PowerUpButton.h"

#include "engine/core/Log.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/ads/AdListenerRelay.h"
#include "game/ads/AdReward.h"
#include "game/ads/RewardedAd.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/input/BlockInputHandlerStateBooster.h"
#include "game/gameplay/input/BlocksInputHandler.h"
#include "game/haptics/UIFeedbacks.h"
#include "game/ui/BoosterOverlay.h"
#include "game/variables/Int.h"

#include <string>

namespace tenfold {

namespace {

void SetActive(engine::Node* node, bool active) {
    if (node != nullptr) {
        node->SetActive(active);
    }
}

} // namespace

void PowerUpButton::Start() {
    RecordOriginalPlace();
    UpdateUI();
}

void PowerUpButton::OnEnable() {
    // A non-zero token means the click is already subscribed; a second handler would run Execute
    // twice for one press.
    if (Button == nullptr || _clickToken != 0) {
        return;
    }
    PowerUpButton* self = this;
    _clickToken = Button->OnClick.Add([self] { self->Execute(); });
    _subscribedButton = engine::WeakRef<engine::Button>(Button);
}

void PowerUpButton::OnDisable() {
    // The weak reference names the button that was subscribed, even if Button has been pointed
    // elsewhere or that button has gone since.
    if (engine::Button* button = _subscribedButton.Get()) {
        button->OnClick.Remove(_clickToken);
    }
    _subscribedButton.Reset();
    _clickToken = 0;
}

void PowerUpButton::OnDestroy() {
    const auto* armed = dynamic_cast<BlockInputHandlerStateBooster*>(BlocksInputHandler::CurrentState());
    // Only a pick armed by this very button is dropped; one armed by another button goes on.
    if (armed != nullptr && armed->PowerUpButton == this) {
        // No end of the pick: its blocks may be gone in the same teardown.
        BlocksInputHandler::ChangeState(BlocksInputHandler::NORMAL_STATE);
    }
}

GameLoop* PowerUpButton::ReadyGameLoop() {
    auto* loop = dynamic_cast<GameLoop*>(BlocksInputHandler::GameLoop());
    return loop != nullptr && loop->AllowInput() && !loop->IsBeingDestroyed() ? loop : nullptr;
}

bool PowerUpButton::IsLocked() const {
    // The unlock level itself is open: with unlock level 5, level 4 is locked and level 5 is not.
    // Without a level variable nothing is locked.
    return GameLevel != nullptr && GameLevel->Value < _unlockLevel;
}

int PowerUpButton::CountValue() const {
    return Count != nullptr ? Count->Value : 0;
}

std::string PowerUpButton::RewardPlacement() const {
    return RV_PLACEMENT_PREFIX + std::string(PowerUpTypeName(Type));
}

void PowerUpButton::ChangeCount(int amount) {
    if (Count != nullptr) {
        Count->ApplyChange(amount);
    }
}

void PowerUpButton::Execute() {
    // The lock is tested before the count, so a locked button with no boosters does not start an
    // ad.
    if (IsLocked()) {
        return;
    }
    if (CountValue() <= 0) {
        ShowRewardedAd();
        return;
    }
    // Arming spends nothing: the count drops in PowerUpUsed, so a second press or Cancel closes
    // the pick at no cost.
    if (Type == PowerUpType::Hammer || Type == PowerUpType::Swap) {
        BlocksInputHandler::PowerUpToggled(this);
        ToggleOverlay();
        return;
    }
    // A propeller on a board that is still resolving a move would act on blocks in flight.
    GameLoop* loop = ReadyGameLoop();
    // Returning before the count changes keeps the booster, and the player can press again once
    // the loop takes input.
    if (loop == nullptr) {
        return;
    }
    // Run on the loop, so the booster's steps never outlive the board they act on.
    loop->StartRoutine(loop->PropellerUsed());
    ChangeCount(-1);
    UpdateUI();
}

void PowerUpButton::PowerUpStep(std::vector<ITouchable*>& selectedBlocks) {
    if (selectedBlocks.empty()) {
        return;
    }
    // A swap holds at one pick and fires at exactly two; a hammer needs just one.
    const bool fires =
        Type == PowerUpType::Hammer || (Type == PowerUpType::Swap && selectedBlocks.size() == 2);
    if (!fires) {
        return;
    }
    // While a move resolves the pick waits: the next touch picks again.
    GameLoop* loop = ReadyGameLoop();
    if (loop == nullptr) {
        return;
    }
    if (Type == PowerUpType::Hammer) {
        loop->StartRoutine(loop->HammerUsed(selectedBlocks));
    } else {
        loop->StartRoutine(loop->SwapUsed(selectedBlocks));
    }
    // Reached only once a routine has been started, so a pick that was turned away costs no
    // booster and leaves the button armed.
    PowerUpUsed();
}

void PowerUpButton::PowerUpUsed() {
    BlocksInputHandler::PowerUpToggled(this);
    ChangeCount(-1);
    // Arming hid the badge, and this refresh decides whether it returns: going from 2 to 1 shows
    // it again, going from 1 to 0 leaves it hidden and offers the ad.
    UpdateUI();
    ReturnToOriginalPlace();
    if (_boosterOverlay != nullptr) {
        _boosterOverlay->Hide();
    }
}

void PowerUpButton::Cancel() {
    BlocksInputHandler::PowerUpToggled(this);
    ToggleOverlay();
}

void PowerUpButton::ToggleOverlay() {
    // The overlay's own active state decides the direction, so no separate armed flag has to be
    // kept in step here.
    if (_boosterOverlay != nullptr && _boosterOverlay->IsActive()) {
        SetActive(NotificationObject, true);
        // The button is a child of the overlay while armed, so it moves out before the overlay
        // hides.
        ReturnToOriginalPlace();
        _boosterOverlay->Hide();
        return;
    }
    SetActive(NotificationObject, false);
    if (_boosterOverlay == nullptr) {
        engine::Log::Warning(
            "[WARN][PowerUpButton] No booster overlay given; the booster is armed without it");
        return;
    }
    _boosterOverlay->Show(this);
    MoveAboveOverlay();
}

void PowerUpButton::RecordOriginalPlace() {
    engine::Node& node = GetNode();
    // Recording while inside the overlay would make the overlay the place to return to, and the
    // footer slot would be lost.
    if (node.Parent() == nullptr ||
        (_boosterOverlay != nullptr && node.Parent() == &_boosterOverlay->GetNode())) {
        return;
    }
    _originalParent = engine::WeakRef<engine::Node>(node.Parent());
    _originalSiblingIndex = node.SiblingIndex();
    _originalLocalPosition = node.LocalPosition;
    _originalSortingOrder = Button != nullptr ? Button->SortingOrder : 0;
}

void PowerUpButton::MoveAboveOverlay() {
    if (!_originalParent) {
        RecordOriginalPlace(); // pressed before its first frame
    }
    engine::Node& node = GetNode();
    engine::Node& overlay = _boosterOverlay->GetNode();
    if (node.Parent() == &overlay) {
        return;
    }
    // Read before the parent changes and written back after, so the button stays where it was on
    // screen although its local position is now relative to the overlay.
    const engine::Vec3 world = node.WorldPosition();
    node.SetParent(overlay);
    node.SetAsLastSibling();
    node.SetWorldPosition(world);
    if (Button != nullptr) {
        Button->SortingOrder = BoosterOverlay::ARMED_BUTTON_SORTING_ORDER;
    }
}

void PowerUpButton::ReturnToOriginalPlace() {
    engine::Node* parent = _originalParent.Get();
    // Nothing has been recorded yet, or the footer has gone: the button stays where it is.
    if (parent == nullptr) {
        return;
    }
    engine::Node& node = GetNode();
    if (node.Parent() != parent) {
        node.SetParent(*parent);
    }
    // Sibling index and local position only have meaning under the footer parent, so they are
    // restored after the reparenting.
    node.SetSiblingIndex(_originalSiblingIndex);
    node.LocalPosition = _originalLocalPosition;
    if (Button != nullptr) {
        Button->SortingOrder = _originalSortingOrder;
    }
}

void PowerUpButton::UpdateUI() {
    const int count = CountValue();
    const bool locked = IsLocked();
    if (NotificationText != nullptr) {
        NotificationText->Text = std::to_string(count);
    }
    if (LockText != nullptr) {
        LockText->Text = "Lvl " + std::to_string(_unlockLevel);
    }
    // Unlocked with 3 boosters shows the badge, unlocked with 0 shows the ad offer, and locked
    // with 0 shows neither.
    SetActive(LockContainer, locked);
    SetActive(UnlockContainer, !locked);
    SetActive(ColorObject, !locked);
    SetActive(NotificationObject, count > 0);
    SetActive(AdContainer, count <= 0 && !locked);
}

void PowerUpButton::ShowRewardedAd() {
    if (RewardedAd == nullptr) {
        engine::Log::Warning("[WARN][PowerUpButton] No rewarded ad wired; no booster is offered for an ad");
        return;
    }
    const std::string placement = RewardPlacement();
    // No ad ready: nothing changes and the player may press again. Through the relay: the level may be torn
    // down (and this button with it) while the ad plays, and then its reward is lost.
    RewardedAd->Show(AdReward(placement, placement, RV_REWARD_TYPE, _amountToAdd),
                     &AdListenerRelay<PowerUpButton>::For(*this));
}

void PowerUpButton::AdShown(FullScreenAd& sender, bool result, const std::string& placement) {
    (void)sender;
    (void)result;
    (void)placement;
}

void PowerUpButton::AdHidden(FullScreenAd& sender, bool result, const std::string& placement) {
    (void)sender;
    (void)placement;
    if (result) {
        GiveRVReward();
    }
}

void PowerUpButton::OnAdLoaded(FullScreenAd& sender, bool result) {
    (void)sender;
    (void)result;
}

void PowerUpButton::GiveRVReward() {
    // The count changes before the refresh, so a button at 0 goes to 2 and swaps its ad offer for
    // the badge.
    ChangeCount(REWARD_COUNT);
    UIFeedbacks::ButtonPressedMed();
    UpdateUI();
}

} // namespace tenfold
