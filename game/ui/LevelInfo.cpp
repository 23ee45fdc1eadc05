/*
 * Shows one shared card that states the level's goal or congratulates the player, and holds back a
 * callback until the player continues. Create reuses the living card or has MakeInstance build one
 * in the bound world, then Init fills it, fades it in and unlocks the button. Continue hides the
 * card and hands control back through the callback. The world and the card reference live in the
 * current GameContext, so Bind has to run before the first Create.
 */
#include "game/ui/LevelInfo.h"

#include "engine/core/Log.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/board/BlockColorConfig.h"
#include "game/core/GameContext.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/haptics/UIFeedbacks.h"
#include "game/sounds/GameplaySounds.h"

#include <algorithm>
#include <utility>

namespace tenfold {

namespace {

struct LevelInfoState {
    engine::World* World = nullptr;
    // Weak, because the world's node tree holds the card and may destroy it while this state lives
    // on.
    engine::WeakRef<LevelInfo> Instance;
};

LevelInfoState& GetState() {
    return GameContext::Current().Get<LevelInfoState>();
}

} // namespace

void LevelInfo::Bind(engine::World* world) {
    LevelInfoState& state = GetState();
    state.World = world;
    // The old card is forgotten, not destroyed; the next Create builds a new one in the new world.
    state.Instance.Reset();
}

LevelInfo* LevelInfo::Instance() {
    LevelInfo* card = GetState().Instance.Get();
    // A card already marked for destruction can still be reachable through the reference, so it
    // counts as gone.
    return card != nullptr && !card->IsBeingDestroyed() ? card : nullptr;
}

void LevelInfo::Create(std::function<void()> callback) {
    LevelInfo* card = Instance();
    if (card == nullptr) {
        card = MakeInstance();
    }
    if (card == nullptr) {
        if (callback) {
            callback();
        }
        return;
    }
    card->Init(std::move(callback));
}

LevelInfo* LevelInfo::MakeInstance() {
    LevelInfoState& state = GetState();
    state.Instance.Reset();
    engine::World* const world = state.World;
    const engine::ObjectTemplate* objectTemplate = engine::Resources::Load(TEMPLATE_NAME);
    if (world == nullptr || objectTemplate == nullptr) {
        engine::Log::Error(world == nullptr ? "[ERR][LevelInfo] No world bound; the level card is skipped"
                                            : "[ERR][LevelInfo] No \"LevelInfo\" template; the level card is "
                                              "skipped");
        return nullptr;
    }
    engine::Node& node = engine::Instantiate(*objectTemplate, world->Root());
    // The component may sit on a child of the template's root, so the children are searched too.
    LevelInfo* card = node.GetComponentInChildren<LevelInfo>();
    if (card == nullptr) {
        engine::Log::Error("[ERR][LevelInfo] The \"LevelInfo\" template has no LevelInfo; the level card is "
                           "skipped");
        // Without this the instantiated node would stay in the world with nothing to control it.
        world->Destroy(node);
        return nullptr;
    }
    state.Instance = engine::WeakRef<LevelInfo>(card);
    return card;
}

// Works on a fresh card and on one that is already showing. A callback still waiting from an
// earlier Init is replaced without being run.
void LevelInfo::Init(std::function<void()> callback) {
    // The old fade's completion would otherwise unlock the button while the new fade is still
    // running.
    _fade.Kill();
    _callback = std::move(callback);
    if (CanvasGroup != nullptr) {
        CanvasGroup->Alpha = 0.f;
    }
    const bool completed = GameStateInfo != nullptr && GameStateInfo->IsLevelCompleted();
    // Once completed, the card names the number reached, otherwise the one to reach. Without a
    // GameStateInfo it shows the goal text with 1.
    const int number = GameStateInfo == nullptr ? 1
                       : completed              ? GameStateInfo->CurrentNumber
                                                : GameStateInfo->TargetNumber;
    if (completed && GameplaySounds != nullptr) {
        GameplaySounds->PlayPopUpSound();
    }
    if (TitleText != nullptr) {
        TitleText->Text = completed ? "CONGRATULATIONS!" : "GOAL";
    }
    if (DescText != nullptr) {
        DescText->Text = completed ? CompletedText(number) : GoalText(number);
    }
    ShowNumber(number);
    if (ContinueButton != nullptr) {
        ContinueButton->Interactable = false;
    }
    GetNode().SetActive(true);
    // A card that was already active gets no OnEnable from SetActive, so the subscription is asked
    // for here as well; Subscribe ignores a second request.
    Subscribe();
    engine::Button* button = ContinueButton;
    // With nothing to fade, the button is unlocked at once; otherwise the player could never
    // continue.
    if (CanvasGroup == nullptr) {
        if (button != nullptr) {
            button->Interactable = true;
        }
        return;
    }
    // The button may be destroyed during the fade, so the completion holds it weakly and checks it
    // before use.
    const engine::WeakRef<engine::Button> alive(button);
    _fade = engine::Tweens::Fade(*CanvasGroup, 1.f, FADE_DURATION).OnComplete([alive] {
        if (engine::Button* live = alive.Get()) {
            live->Interactable = true;
        }
    });
}

void LevelInfo::ShowNumber(int number) {
    if (NumberImage == nullptr || BlockColorConfig == nullptr) {
        return;
    }
    // Number 8 takes style 7; the clamp sends 0 and anything lower to style 0.
    const auto& style = BlockColorConfig->GetStyleForIndex(std::max(number - 1, 0));
    NumberImage->Sprite = style.Sprite;
    // The palette draws faces without art; the face colour makes the number's block recognisable, and the
    // number is written on it as on the board.
    NumberImage->Tint = style.BlockColor;
    if (auto* label = NumberImage->GetNode().GetComponentInChildren<engine::TextRenderer>()) {
        label->Text = std::to_string(number);
        label->Tint = style.DigitColor;
    }
}

void LevelInfo::Continue() {
    UIFeedbacks::ButtonPressedLow();
    _fade.Kill();
    GetNode().SetActive(false);
    if (CanvasGroup != nullptr) {
        CanvasGroup->Alpha = 0.f;
    }
    // The callback is moved out before it runs, with the card already hidden. It may call Create
    // again, and then the new callback and the reopened card are left alone by this call.
    std::function<void()> callback = std::exchange(_callback, {});
    if (callback) {
        callback();
    }
}

void LevelInfo::Subscribe() {
    // A token of 0 means not subscribed. The check keeps a press from running Continue twice when
    // both OnEnable and Init get here.
    if (_clickToken != 0 || ContinueButton == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    LevelInfo* self = this;
    _clickToken = ContinueButton->OnClick.Add([self] { self->Continue(); });
    _subscribedButton = engine::WeakRef<engine::Button>(ContinueButton);
}

void LevelInfo::OnEnable() {
    Subscribe();
}

void LevelInfo::OnDisable() {
    // Unsubscribes from the button that was actually used, since ContinueButton may point
    // elsewhere by now or the button may be gone.
    if (engine::Button* button = _subscribedButton.Get()) {
        button->OnClick.Remove(_clickToken);
    }
    _subscribedButton.Reset();
    _clickToken = 0;
}

} // namespace tenfold
