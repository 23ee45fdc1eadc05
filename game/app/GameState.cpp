/*
 * Runs one level from entry to exit. Init clears leftovers, renews the record and builds the loop
 * and the HUD, which report back through their Listener pointer. Those reports close or open the
 * revive offer, ask the state listener for another state (or this one again) and raise an event
 * kept in the current GameContext. A failing path also leaves a flag behind, which Exit reads to
 * decide whether the fail animation plays before everything is destroyed.
 */
#include "game/app/GameState.h"

#include "game/app/IAppState.h"
#include "game/app/LevelCompleteState.h"
#include "game/app/LevelEndState.h"
#include "game/app/MainMenuState.h"
#include "game/core/Constants.h"
#include "game/core/GameContext.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/gameplay/resume/LevelResume.h"
#include "game/ui/GameHud.h"
#include "game/ui/GameHudScore.h"
#include "game/ui/GameReviveView.h"
#include "game/ui/MilestoneCompletedView.h"

#include <utility>

namespace tenfold {

struct GameState::State {
    GameStateEvent LevelStartEvent;
    GameStateEvent LevelFailEvent;
    GameStateEvent LevelCompleteEvent;
    GameStateEvent LevelStepEvent;
    GameStateEvent LevelAbandonedEvent;
};

// The events belong to the current context, so a handler must be added under the same context that
// is current when the event is invoked.
GameState::State& GameState::GetState() {
    return GameContext::Current().Get<State>();
}

GameStateEvent& GameState::LevelStartEvent() {
    return GetState().LevelStartEvent;
}

GameStateEvent& GameState::LevelFailEvent() {
    return GetState().LevelFailEvent;
}

GameStateEvent& GameState::LevelCompleteEvent() {
    return GetState().LevelCompleteEvent;
}

GameStateEvent& GameState::LevelStepEvent() {
    return GetState().LevelStepEvent;
}

GameStateEvent& GameState::LevelAbandonedEvent() {
    return GetState().LevelAbandonedEvent;
}

engine::Routine GameState::Init(IAppState* listener, AppState* prevState) {
    co_await AppState::Init(listener, prevState);
    _canPlayFailAnimation = false;
    // Clearing on entry as well keeps the new loop and HUD from replacing references to living
    // ones; with nothing built there is no loop to clean up.
    co_await Reset();
    if (GameStateInfo != nullptr) {
        GameStateInfo->Init();
    }
    MakeGameLoop();
    MakeGameHud();
    if (GameLoop* loop = _gameLoop.Get()) {
        // The loop puts a saved level back on its first frame, after the HUD took the fresh record's score.
        const engine::WeakRef<GameHud> hud(_gameHud.Get());
        // The weak reference lets the callback do nothing if the HUD is gone by the time the loop
        // calls it.
        loop->LevelRestored = [hud] {
            if (GameHud* shown = hud.Get()) {
                if (auto* score = shown->GetNode().GetComponentInChildren<GameHudScore>()) {
                    score->ShowCurrentScore();
                }
            }
        };
    }
    Constants::Refresh();
    // Comes last so that handlers find the record, the loop and the HUD in place.
    LevelStartEvent().Invoke();
}

void GameState::MakeGameLoop() {
    _gameLoop = MakeObject<GameLoop>(GameLoopTemplate, BoardParent, Name, "game loop");
    if (GameLoop* loop = _gameLoop.Get()) {
        loop->Listener = this;
    }
}

void GameState::MakeGameHud() {
    _gameHud = MakeObject<GameHud>(GameHudTemplate, HudParent, Name, "game HUD");
    if (GameHud* hud = _gameHud.Get()) {
        hud->Listener = this;
        hud->Init();
    }
}

engine::Routine GameState::Exit() {
    // An offer still on screen belongs to the level being left.
    DestroyReviveView();
    // Set only when the level failed, so completing, restarting or abandoning skips the animation.
    // It has to play before Reset, which destroys the loop.
    if (_canPlayFailAnimation) {
        if (GameLoop* loop = _gameLoop.Get()) {
            co_await loop->PlayFailAnimation();
        }
        _canPlayFailAnimation = false;
    }
    co_await Reset();
    co_await AppState::Exit();
}

engine::Routine GameState::Reset() {
    HideHud(true);
    if (GameLoop* loop = _gameLoop.Get()) {
        // The loop must stay alive until its awaited cleanup has finished; only then is it
        // destroyed.
        co_await loop->Cleanup();
    }
    _gameLoop.Destroy();
    _gameHud.Destroy();
}

void GameState::DestroyReviveView() {
    _reviveView.Destroy();
}

void GameState::HideHud(bool hideScore) {
    if (GameHud* hud = _gameHud.Get()) {
        hud->Hide(hideScore);
    }
}

// Without a listener no change happens, yet the callers still raise their events.
void GameState::ChangeTo(AppState* next) {
    if (_listener != nullptr) {
        _listener->ChangeState(this, next);
    }
}

// Ends in one of two ways: an offer on screen with LevelStepEvent, the saved level kept, or
// LeaveForLevelEnd with LevelFailEvent.
void GameState::Fail() {
    DestroyReviveView();
    GameLoop* loop = _gameLoop.Get();
    if (loop != nullptr) {
        loop->ShowNoSpaceBanner();
    }
    // A revive that would leave the board without a merge only delays the end: the level ends at once,
    // the banner still saying why.
    const bool canRevive = GameStateInfo != nullptr && GameStateInfo->CanRevive() && loop != nullptr &&
                           loop->ReviveLeavesMerge();
    if (!canRevive || _reviveView.Get() != nullptr) {
        LeaveForLevelEnd();
        return;
    }
    HideHud(false);
    _reviveView = MakeObject<GameReviveView>(ReviveViewTemplate, ScreenParent, Name, "revive screen");
    if (GameReviveView* view = _reviveView.Get()) {
        view->Initialize(this);
    }
    LevelStepEvent().Invoke();
}

// Both failing ends, a restart and a tutorial step come through here; Abandon does not, so going
// to the menu leaves the stored level alone.
void GameState::ForgetSavedLevel() {
    if (Resume != nullptr) {
        Resume->Clear(true);
    }
}

void GameState::LeaveForLevelEnd() {
    ForgetSavedLevel();
    // Must precede ChangeTo, since Exit reads it.
    _canPlayFailAnimation = true;
    HideHud(true);
    ChangeTo(LevelEndState);
    LevelFailEvent().Invoke();
}

// Closes the offer and updates the record before the loop resumes, then brings back the HUD that
// Fail hid.
void GameState::Revive() {
    DestroyReviveView();
    if (GameStateInfo != nullptr) {
        GameStateInfo->Revive();
    }
    if (GameLoop* loop = _gameLoop.Get()) {
        loop->Revive();
    }
    if (GameHud* hud = _gameHud.Get()) {
        hud->Show(false);
    }
}

// Ends the level as LeaveForLevelEnd does, but also closes the offer; Fail has already shown the
// banner.
void GameState::ReviveExpired() {
    ForgetSavedLevel();
    HideHud(true);
    DestroyReviveView();
    _canPlayFailAnimation = true;
    ChangeTo(LevelEndState);
    LevelFailEvent().Invoke();
}

void GameState::Complete() {
    HideHud(true);
    ChangeTo(LevelCompleteState);
    LevelCompleteEvent().Invoke();
}

void GameState::NumberUpgraded(std::function<void()> action) {
    MilestoneCompletedView::Create(std::move(action));
}

void GameState::Merge(int possibleMatchesOnBoard) {
    if (GameHud* hud = _gameHud.Get()) {
        hud->Merge(possibleMatchesOnBoard);
    }
}

void GameState::TutorialStep() {
    // A fresh entry sets up the next step's board, or the first real level once the tutorial is done.
    ForgetSavedLevel();
    ChangeTo(this);
}

// Re-enters this state as TutorialStep does, but also reports the level as abandoned.
void GameState::Restart() {
    ForgetSavedLevel();
    ChangeTo(this);
    LevelAbandonedEvent().Invoke();
}

void GameState::Abandon() {
    ChangeTo(MainMenuState);
    LevelAbandonedEvent().Invoke();
}

GameLoop* GameState::CurrentGameLoop() const {
    return _gameLoop.Get();
}

GameHud* GameState::CurrentGameHud() const {
    return _gameHud.Get();
}

GameReviveView* GameState::CurrentReviveView() const {
    return _reviveView.Get();
}

} // namespace tenfold
