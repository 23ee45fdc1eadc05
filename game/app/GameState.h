#pragma once

#include "engine/core/Event.h"
#include "game/app/AppState.h"
#include "game/app/MadeObject.h"
#include "game/gameplay/IGameLoop.h"
#include "game/ui/IGameHud.h"

#include <functional>

namespace engine {
struct ObjectTemplate;
} // namespace engine

namespace tenfold {

class GameHud;
class GameLoop;
class GameReviveView;
class GameStateInfo;
class LevelCompleteState;
class LevelEndState;
class LevelResume;
class MainMenuState;
class MilestoneCompletedState;

using GameStateEvent = engine::Event<>;

// The state a level is played in. Entering it makes a fresh game loop and HUD for the stored level;
// leaving it tears both down (playing the board's fail animation first after a lost level). As the
// loop's and the HUD's listener it turns a level's outcome into the next state or the revive offer, and it
// raises the five level events.
class GameState : public AppState, public IGameLoop, public IGameHud {
public:
    // The run's: every listener (analytics) registers once, whatever the instance.
    static GameStateEvent& LevelStartEvent();
    static GameStateEvent& LevelFailEvent();
    static GameStateEvent& LevelCompleteEvent();
    static GameStateEvent& LevelStepEvent();
    static GameStateEvent& LevelAbandonedEvent();

    GameState() : AppState("GameState") {}

    const engine::ObjectTemplate* GameLoopTemplate = nullptr;
    const engine::ObjectTemplate* GameHudTemplate = nullptr;
    tenfold::LevelEndState* LevelEndState = nullptr;
    tenfold::LevelCompleteState* LevelCompleteState = nullptr;
    // Held for completeness: the milestone screen is shown over the running level instead.
    tenfold::MilestoneCompletedState* MilestoneCompletedState = nullptr;
    tenfold::MainMenuState* MainMenuState = nullptr;
    tenfold::GameStateInfo* GameStateInfo = nullptr;
    const engine::ObjectTemplate* ReviveViewTemplate = nullptr;
    // The level in play kept in the store: a restart, a loss or a tutorial step forgets it; leaving for
    // the main menu keeps it for the next PLAY. Optional.
    LevelResume* Resume = nullptr;
    // Where the loop, the HUD and the revive screen are made; the active scene when unset.
    engine::Node* BoardParent = nullptr;
    engine::Node* HudParent = nullptr;
    engine::Node* ScreenParent = nullptr;

    engine::Routine Init(IAppState* listener, AppState* prevState) override;
    engine::Routine Exit() override;
    // Hides and takes down the loop and the HUD of the level; harmless when there are none.
    virtual engine::Routine Reset();
    void DestroyReviveView();

    // IGameLoop.
    void Fail() override;
    void Revive() override;
    void ReviveExpired() override;
    void Complete() override;
    void NumberUpgraded(std::function<void()> action) override;
    void Merge(int possibleMatchesOnBoard) override;
    void TutorialStep() override;

    // IGameHud.
    void Restart() override;
    void Abandon() override;

    GameLoop* CurrentGameLoop() const;
    GameHud* CurrentGameHud() const;
    GameReviveView* CurrentReviveView() const;
    bool CanPlayFailAnimation() const { return _canPlayFailAnimation; }

private:
    struct State;
    static State& GetState();

    void MakeGameLoop();
    void MakeGameHud();
    void LeaveForLevelEnd();
    void HideHud(bool hideScore);
    void ChangeTo(AppState* next);
    void ForgetSavedLevel();

    MadeObject<GameLoop> _gameLoop;
    MadeObject<GameHud> _gameHud;
    MadeObject<GameReviveView> _reviveView;
    bool _canPlayFailAnimation = false;
};

} // namespace tenfold
