/*
 * Shows one shared milestone screen and holds back a callback until the player leaves it. Create
 * finds or builds the screen and Init fills and opens it. The player leaves either through
 * Continue or by earning the ad's reward, which first marks the extra rocket as claimed; both
 * paths meet in Resume. The bound world and the screen reference live in the current GameContext,
 * so Bind has to come before the first Create.
 */
#include "game/ui/MilestoneCompletedView.h"

#include "engine/core/Log.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/AdListenerRelay.h"
#include "game/ads/AdReward.h"
#include "game/ads/RewardedAd.h"
#include "game/board/BlockColorConfig.h"
#include "game/core/GameContext.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/haptics/UIFeedbacks.h"
#include "game/sounds/GameplaySounds.h"
#include "game/variables/Bool.h"

#include <algorithm>
#include <utility>

namespace tenfold {

namespace {

struct MilestoneCompletedViewState {
    engine::World* World = nullptr;
    // Does not keep the screen alive; it is owned by the world's node tree, and Instance gives
    // null once it has gone.
    engine::WeakRef<MilestoneCompletedView> Instance;
};

MilestoneCompletedViewState& GetState() {
    return GameContext::Current().Get<MilestoneCompletedViewState>();
}

} // namespace

void MilestoneCompletedView::Bind(engine::World* world) {
    MilestoneCompletedViewState& state = GetState();
    state.World = world;
    // A screen made before is dropped from the state but not destroyed, so the next Create builds
    // one in the new world.
    state.Instance.Reset();
}

MilestoneCompletedView* MilestoneCompletedView::Instance() {
    MilestoneCompletedView* view = GetState().Instance.Get();
    return view != nullptr && !view->IsBeingDestroyed() ? view : nullptr;
}

// When no screen can be built, the callback runs at once, so the game that waits on it does not
// hang. Otherwise it is kept until Resume.
void MilestoneCompletedView::Create(std::function<void()> callback) {
    MilestoneCompletedView* view = Instance();
    if (view == nullptr) {
        view = MakeInstance();
    }
    if (view == nullptr) {
        if (callback) {
            callback();
        }
        return;
    }
    view->Init(std::move(callback));
}

MilestoneCompletedView* MilestoneCompletedView::MakeInstance() {
    MilestoneCompletedViewState& state = GetState();
    // Clears a reference to a screen that is being destroyed, so a failure further down leaves the
    // state empty.
    state.Instance.Reset();
    engine::World* const world = state.World;
    const engine::ObjectTemplate* objectTemplate = engine::Resources::Load(TEMPLATE_NAME);
    // Both needs are checked together, but the message names the missing world first if both are
    // absent.
    if (world == nullptr || objectTemplate == nullptr) {
        engine::Log::Error(
            world == nullptr ? "[ERR][MilestoneCompletedView] No world bound; the milestone screen is skipped"
                             : "[ERR][MilestoneCompletedView] No \"MilestoneCompletedView\" template; the "
                               "milestone screen is skipped");
        return nullptr;
    }
    engine::Node& node = engine::Instantiate(*objectTemplate, world->Root());
    auto* view = node.GetComponentInChildren<MilestoneCompletedView>();
    if (view == nullptr) {
        engine::Log::Error("[ERR][MilestoneCompletedView] The \"MilestoneCompletedView\" template has no "
                           "MilestoneCompletedView; the milestone screen is skipped");
        // The whole instantiated node is removed, since without the component no button on it
        // could close it.
        world->Destroy(node);
        return nullptr;
    }
    state.Instance = engine::WeakRef<MilestoneCompletedView>(view);
    return view;
}

void MilestoneCompletedView::Init(std::function<void()> callback) {
    // Replaces a callback that is still waiting; the earlier one is not run.
    _callback = std::move(callback);
    LogOwnInteraction(UIViewAction::open);
    if (GameplaySounds != nullptr) {
        GameplaySounds->PlayMileStoneViewShowSound();
    }
    // Falls back to 1 when no game state is wired, which gives the first block style.
    const int number = GameStateInfo != nullptr ? GameStateInfo->CurrentNumber : 1;
    ShowNumber(number);
    if (DescText != nullptr) {
        DescText->Text = DescriptionText(number);
    }
    // Activated last, so the number and the text are in place before the screen is seen.
    GetNode().SetActive(true);
}

void MilestoneCompletedView::ShowNumber(int number) {
    if (NumberImage == nullptr || BlockColorConfig == nullptr) {
        return;
    }
    // Styles count from 0: number 12 takes style 11, and the clamp keeps 0 or less on style 0.
    const BlockStyleInfo& style = BlockColorConfig->GetStyleForIndex(std::max(number - 1, 0));
    NumberImage->Sprite = style.Sprite;
    // Without art the face colour makes the number's block recognisable.
    NumberImage->Tint = style.BlockColor;
}

void MilestoneCompletedView::Continue() {
    UIFeedbacks::ButtonPressedLow();
    Resume();
}

// The screen stays open and the callback keeps waiting while the ad runs; AdHidden decides what
// happens next.
void MilestoneCompletedView::WatchAd() {
    UIFeedbacks::ButtonPressedLow();
    if (RewardedAd == nullptr) {
        engine::Log::Warning(
            "[WARN][MilestoneCompletedView] No rewarded ad wired; the extra rocket is not offered");
        return;
    }
    // No ad ready: the screen stays and the player may press again or continue.
    RewardedAd->Show(AdReward(RV_PLACEMENT, RV_REWARD_NAME, RV_REWARD_TYPE, RV_REWARD_AMOUNT),
                     &AdListenerRelay<MilestoneCompletedView>::For(*this));
}

void MilestoneCompletedView::AdShown(FullScreenAd& sender, bool result, const std::string& placement) {
    (void)sender;
    (void)result;
    (void)placement;
}

void MilestoneCompletedView::OnAdLoaded(FullScreenAd& sender, bool result) {
    (void)sender;
    (void)result;
}

void MilestoneCompletedView::AdHidden(FullScreenAd& sender, bool result, const std::string& placement) {
    (void)sender;
    (void)placement;
    if (!result) {
        return; // no reward: the screen stays and the player may still continue
    }
    if (GameStateInfo != nullptr && GameStateInfo->HasClaimedExtraRocket != nullptr) {
        // Set before Resume, so the callback already sees the rocket as claimed when play goes on.
        GameStateInfo->HasClaimedExtraRocket->SetValue(true);
    }
    Resume();
}

// Shared end of both paths. The screen is hidden and the callback moved out before it runs, so a
// callback that opens the screen again does not have its new state wiped, and a second Resume
// finds nothing to run.
void MilestoneCompletedView::Resume() {
    GetNode().SetActive(false);
    std::function<void()> callback = std::exchange(_callback, {});
    if (callback) {
        callback();
    }
}

// Adds the click handlers without checking for earlier ones, so it relies on OnDisable running
// between two enables. The buttons are remembered weakly along with their tokens, which OnDisable
// needs to remove them.
void MilestoneCompletedView::OnEnable() {
    MilestoneCompletedView* self = this;
    if (ContinueButton != nullptr) {
        _continueToken = ContinueButton->OnClick.Add([self] { self->Continue(); });
        _subscribedContinue = engine::WeakRef<engine::Button>(ContinueButton);
    }
    if (RVButton != nullptr) {
        _watchToken = RVButton->OnClick.Add([self] { self->WatchAd(); });
        _subscribedWatch = engine::WeakRef<engine::Button>(RVButton);
    }
}

void MilestoneCompletedView::OnDisable() {
    // Uses the remembered button, not the public field, which may have been changed since. A
    // button that has been destroyed gives null and is skipped.
    if (engine::Button* button = _subscribedContinue.Get()) {
        button->OnClick.Remove(_continueToken);
    }
    if (engine::Button* button = _subscribedWatch.Get()) {
        button->OnClick.Remove(_watchToken);
    }
    _subscribedContinue.Reset();
    _subscribedWatch.Reset();
    // Tokens go back to 0 together with the references, so no old token is left to be used on
    // another button.
    _continueToken = 0;
    _watchToken = 0;
}

} // namespace tenfold
