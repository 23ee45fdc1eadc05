// The whole game as it runs: GameApplication on a headless world with the demo ad network, driven frame by
// frame and by the pointer. Boot and loading, a won level and the next one, a lost level with and without
// the revive offer, the HUD's restart and abandon, and stored progress across program runs.
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/core/RandomService.h"
#include "engine/core/WeakRef.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ModalFrame.h"
#include "game/ads/MonetizationSdks.h"
#include "game/app/ApplicationBase.h"
#include "game/app/GameApplication.h"
#include "game/app/SceneLoader.h"
#include "game/board/Block.h"
#include "game/board/BlockColorConfig.h"
#include "game/board/GridSystem.h"
#include "game/core/Constants.h"
#include "game/core/GameContext.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/input/BlockInputHandlerState.h"
#include "game/gameplay/input/BlocksInputHandler.h"
#include "game/gameplay/tutorial/GameplayTutorial.h"
#include "game/presentation/GameplayProduction.h"
#include "game/presentation/affirmations/NoSpaceLeftBanner.h"
#include "game/presentation/tutorial/HandAnimation.h"
#include "game/sounds/GameplaySounds.h"
#include "game/ui/GameHud.h"
#include "game/ui/GameReviveBoardView.h"
#include "game/ui/GameReviveView.h"
#include "game/ui/LevelCompleteView.h"
#include "game/ui/LevelEndView.h"
#include "game/ui/LevelInfo.h"
#include "game/ui/Loading.h"
#include "game/ui/MainMenuView.h"
#include "game/ui/MilestoneCompletedView.h"
#include "platform/ads/DemoAdCard.h"
#include "support/LevelCard.h"
#include "support/PointerPath.h"

#include "support/FeedbackRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tenfold {
namespace {

using Events = std::vector<std::string>;
// A board as drawn on screen: the first line is the top row, the last line is row 0.
using BoardTable = std::vector<std::vector<int>>;

constexpr double FRAME = engine::HeadlessRunner::FRAME_DT;

// Level 1 (target rank 6): the three 4s of row 2 upgrade to rank 6 and win the level.
const BoardTable WIN_BOARD = {
    {0, 1, 0, 1, 0},
    {1, 4, 4, 4, 1},
    {0, 1, 0, 1, 0},
    {1, 0, 1, 0, 1},
};
const BoardTable WIN_STACKS = {
    {1, 1, 1, 1, 1},
    {1, 4, 4, 2, 1},
    {1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1},
};
const std::vector<GridIndex> WIN_CHAIN = {{2, 1}, {2, 2}, {2, 3}};

// Level 3, close to its target: after the chain of 4s at the top the refill leaves nothing to merge.
constexpr int DEAD_END_LEVEL = 3;
constexpr int DEAD_END_CURRENT_NUMBER = 13;
const BoardTable DEAD_END_BOARD = {
    {4, 4, 4, 5, 6},
    {5, 6, 5, 6, 5},
    {6, 5, 6, 5, 6},
    {5, 6, 5, 6, 12},
};
const std::vector<GridIndex> DEAD_END_CHAIN = {{3, 0}, {3, 1}, {3, 2}};
// Level 3 again, but every number left after the chain of 9s at the top is above the lowest spawnable
// index (8): a revive could take only refilled blocks on top, nothing would fall, and no merge would follow.
const BoardTable HOPELESS_BOARD = {
    {9, 9, 9, 10, 11},
    {10, 11, 10, 11, 10},
    {11, 10, 11, 10, 11},
    {10, 11, 10, 11, 12},
};
// Enough for the revive offer: at least 300 points and at least two plays.
constexpr int32_t REVIVE_SCORE = 400;
constexpr int32_t REVIVE_PLAYS = 5;

// Counts the board's fail sweep: the production plays the reversed tile fall once per sweep.
class SweepCounter : public GameplaySounds {
public:
    int FailSweeps = 0;
    void PlayTileFallReversedSound() override { ++FailSweeps; }
};

class AppFlowTest : public ::testing::Test {
protected:
    void TearDown() override {
        Close();
        GameplayTutorial::SetIndex(0);
        engine::Resources::Clear();
    }

    // A player who finished the tutorial long ago.
    void ReturningPlayer(int level, int plays) {
        Store().SetInt("IntroTutorialShown", 1);
        Store().SetInt("GameLevel", level);
        Store().SetInt("LifetimePlays", plays);
    }

    engine::Prefs& Store() {
        if (!_prefs) {
            _prefs = std::make_unique<engine::Prefs>();
        }
        return *_prefs;
    }

    void UseStoreFile(const std::string& path) {
        _prefs = std::make_unique<engine::Prefs>(std::make_unique<engine::SqlitePrefsStore>(path));
    }

    // The program starts: its run's context first, as the composition root makes it, so a second run in
    // one test starts from nothing the first left behind.
    void Open(GameApplication::Options options = {}) {
        _random.Reseed(7);
        _context = std::make_unique<GameContext>();
        _world = std::make_unique<engine::World>();
        _runner = std::make_unique<engine::HeadlessRunner>(*_world);
        _feedback = std::make_unique<harness::FeedbackRecorder>(
            *_world, harness::FeedbackRecorder::Feedbacks::FromTheGame);
        _app = std::make_unique<GameApplication>(*_world, Store(), _random, std::move(options));
        const std::pair<GameStateEvent*, const char*> events[] = {
            {&GameState::LevelStartEvent(), "Start"},         {&GameState::LevelFailEvent(), "Fail"},
            {&GameState::LevelCompleteEvent(), "Complete"},   {&GameState::LevelStepEvent(), "Step"},
            {&GameState::LevelAbandonedEvent(), "Abandoned"},
        };
        for (const auto& [event, name] : events) {
            event->Add([this, entry = std::string(name)] { Journal.push_back(entry); });
        }
        // The loop is made in the game state's Init and starts on the next frame: time to listen in.
        GameState::LevelStartEvent().Add([this] {
            if (GameLoop* loop = _app->Game().CurrentGameLoop()) {
                if (auto* production = loop->GetNode().GetComponent<GameplayProduction>()) {
                    production->Sounds = &Sweeps;
                }
            }
        });
    }

    // The program ends: the application goes, then its world, then the store is saved and closed, and
    // the run's context goes last.
    void Close() {
        _app.reset();
        _feedback.reset();
        _runner.reset();
        _world.reset();
        if (_prefs) {
            _prefs->Save();
        }
        _context.reset();
        Journal.clear();
    }

    GameApplication& App() { return *_app; }
    harness::FeedbackRecorder& Feedback() { return *_feedback; }
    engine::HeadlessRunner& Runner() { return *_runner; }
    double Now() const { return _world->GetClock().Time(); }
    int64_t FrameCount() const { return _world->GetClock().FrameCount(); }

    std::string StateName() {
        const AppState* state = _app->Machine().CurrentState;
        return state != nullptr ? state->Name : "";
    }
    bool RunUntil(const std::function<bool()>& predicate, double limitSeconds) {
        return _runner->RunUntil(predicate, limitSeconds);
    }
    bool RunUntilState(const std::string& name, double limitSeconds = 15.0) {
        return RunUntil([this, name] { return StateName() == name; }, limitSeconds);
    }
    // The game state's level is set up (its start sweep over) and open for input; its goal card may be up.
    bool RunUntilBoardOpen(double limitSeconds = 15.0) {
        return RunUntil(
            [this] {
                const GameLoop* loop = _app->Game().CurrentGameLoop();
                return StateName() == "GameState" && loop != nullptr && loop->IsStarted() &&
                       loop->AllowInput();
            },
            limitSeconds);
    }
    // ... and takes chains: the goal card was continued past.
    bool RunUntilPlayable(double limitSeconds = 15.0) {
        return RunUntilBoardOpen(limitSeconds) && harness::ContinuePastLevelCard(*_world, *_runner);
    }
    bool ContinuePastLevelCard() { return harness::ContinuePastLevelCard(*_world, *_runner); }

    int LiftedBlocks() {
        if (_app->Game().CurrentGameLoop() == nullptr) {
            return 0; // the board is gone with its level
        }
        int lifted = 0;
        for (int row = 0; row < Constants::Rows; ++row) {
            for (int col = 0; col < Constants::Columns; ++col) {
                const Block* block = At({row, col});
                lifted += block != nullptr && block->IsLifted() ? 1 : 0;
            }
        }
        return lifted;
    }
    // Presses at the first point, drags through the others and, before the release, checks that the press
    // ended on the modal (its scrim, its card, or the revive offer's board view) and reached no block.
    void ExpectModalTakesTheDrag(const engine::Node& modal, const std::vector<engine::Vec2>& points) {
        ASSERT_NE(modal.GetComponentInChildren<engine::ModalFrame>(), nullptr) << "a modal without the frame";
        Pointer(engine::PointerPhase::Down, points.front());
        for (size_t i = 1; i < points.size(); ++i) {
            Pointer(engine::PointerPhase::Move, points[i]);
        }
        std::vector<engine::Button*> buttons;
        modal.GetComponentsInChildren(buttons);
        const bool onButton = std::any_of(buttons.begin(), buttons.end(),
                                          [](const engine::Button* b) { return b->IsPressed(); });
        const GameReviveBoardView* boardView = modal.GetComponentInChildren<GameReviveBoardView>();
        EXPECT_TRUE(onButton || (boardView != nullptr && boardView->IsPeeking())) << "the press went past";
        if (const BlockInputHandlerState* state = BlocksInputHandler::CurrentState()) {
            EXPECT_TRUE(state->SelectedBlocks().empty());
        }
        EXPECT_EQ(LiftedBlocks(), 0);
        Pointer(engine::PointerPhase::Up, points.back());
        EXPECT_EQ(LiftedBlocks(), 0);
    }

    // The level-end screen is made once the fail sweep and the interstitial pacing are over.
    bool RunUntilLevelEndScreen(double limitSeconds = 10.0) {
        return RunUntil([this] { return App().LevelEnd().CurrentView() != nullptr; }, limitSeconds);
    }

    GameLoop& Loop() { return *_app->Game().CurrentGameLoop(); }
    GameStateInfo& Record() { return _app->Assets().GameStateInfo; }
    Block* At(GridIndex cell) { return _app->Assets().Grid.GetBlockAtIndex(cell.Row, cell.Column); }

    // Rewrites the blocks of the full board in place.
    void SetBoard(const BoardTable& numbers, const BoardTable& stacks = {}) {
        const int rows = static_cast<int>(numbers.size());
        for (int line = 0; line < rows; ++line) {
            const int row = rows - 1 - line;
            for (int col = 0; col < static_cast<int>(numbers[static_cast<size_t>(line)].size()); ++col) {
                Block* block = At({row, col});
                ASSERT_NE(block, nullptr);
                const int value = numbers[static_cast<size_t>(line)][static_cast<size_t>(col)];
                const int stack =
                    stacks.empty() ? 1 : stacks[static_cast<size_t>(line)][static_cast<size_t>(col)];
                block->ClearStack();
                block->SetGridPosition({row, col}, value);
                block->SetColor(_app->Assets().BlockColorConfig.GetStyleForIndex(value));
                block->AddToStack(std::max(stack, 1) - 1);
                block->ResetScale();
                block->SetSortingOrder();
                block->SetBlockName();
            }
        }
    }

    void Pointer(engine::PointerPhase phase, engine::Vec2 at) {
        _world->QueuePointer({phase, at});
        _runner->Step();
    }
    engine::Vec2 PointOf(GridIndex cell) {
        const Block* block = At(cell);
        if (block == nullptr) {
            return {-1.f, -1.f}; // off the canvas: the press lands nowhere
        }
        // The face of a block is centred half a cell up and right of its node's origin.
        const engine::Vec3 face = block->GetNode().WorldPosition() + engine::Vec3{0.5f, 0.5f, 0.f};
        return _world->GetCamera().WorldToCanvas(face);
    }
    void Drag(const std::vector<GridIndex>& cells) {
        const engine::Vec2 last = PointOf(cells.back());
        Pointer(engine::PointerPhase::Down, PointOf(cells.front()));
        for (size_t i = 1; i < cells.size(); ++i) {
            Pointer(engine::PointerPhase::Move, PointOf(cells[i]));
        }
        Pointer(engine::PointerPhase::Up, last);
    }
    void Tap(engine::Vec2 at) {
        Pointer(engine::PointerPhase::Down, at);
        Pointer(engine::PointerPhase::Up, at);
    }
    static bool HandShowing() {
        const HandAnimation* hand = HandAnimation::Instance();
        return hand != nullptr && hand->IsShowing();
    }
    // Watches one pass of the tutorial's hand, then draws the chain along its way as a person would: the
    // corners rounded, the finger wobbling a little, a pointer position every frame.
    void FollowTheHand() {
        ASSERT_TRUE(RunUntil(HandShowing, 3.0));
        std::vector<engine::Vec3> path;
        while (HandShowing() && path.size() < 600) {
            path.push_back(HandAnimation::Instance()->GetNode().WorldPosition());
            _runner->Step();
        }
        const std::vector<engine::Vec2> points =
            harness::HumanDrag(path, _world->GetCamera(), static_cast<int>(path.size()), 0.15f);
        ASSERT_FALSE(points.empty());
        Pointer(engine::PointerPhase::Down, points.front());
        for (size_t i = 1; i < points.size(); ++i) {
            Pointer(engine::PointerPhase::Move, points[i]);
        }
        Pointer(engine::PointerPhase::Up, points.back());
    }

    // Taps the centre of a canvas button (canvas nodes sit at canvas pixels).
    void Tap(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const engine::Vec3 centre = button->GetNode().WorldPosition();
        Tap(engine::Vec2{centre.x, centre.y});
    }
    engine::Button* HudButton(const char* name) {
        GameHud* hud = _app->Game().CurrentGameHud();
        if (hud == nullptr) {
            return nullptr;
        }
        std::vector<engine::Button*> buttons;
        hud->GetNode().GetComponentsInChildren(buttons);
        for (engine::Button* button : buttons) {
            if (button->GetNode().Name == name) {
                return button;
            }
        }
        return nullptr;
    }

    // Wins the level on the board: the winning chain, the congratulations card, then its cascade.
    void WinLevel() {
        SetBoard(WIN_BOARD, WIN_STACKS);
        Drag(WIN_CHAIN);
        ASSERT_TRUE(RunUntil(
            [] { return LevelInfo::Instance() != nullptr && LevelInfo::Instance()->HasPendingCallback(); },
            6.0));
        _runner->RunFor(LevelInfo::FADE_DURATION + FRAME);
        Tap(LevelInfo::Instance()->ContinueButton);
    }

    // Plays the chain that leaves the dead-end board with no merge.
    void LoseLevel(int32_t score) {
        SetBoard(DEAD_END_BOARD);
        Record().CurrentNumber = DEAD_END_CURRENT_NUMBER;
        Record().Score = score;
        Drag(DEAD_END_CHAIN);
    }

    Events Journal;
    SweepCounter Sweeps;

private:
    std::unique_ptr<engine::Prefs> _prefs;
    // Reseeded by every Open, so each program run starts its draws alike.
    engine::RandomService _random{7};
    std::unique_ptr<GameContext> _context;
    std::unique_ptr<harness::FeedbackRecorder> _feedback;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::HeadlessRunner> _runner;
    std::unique_ptr<GameApplication> _app;
};

// --- boot and loading ------------------------------------------------------------------------------------

TEST_F(AppFlowTest, BootLoadsTheGameSceneThenFadesTheLoadingScreenAndStartsTheStoredLevel) {
    ReturningPlayer(2, 4);
    Open();
    EXPECT_EQ(App().RequestedFrameSettings().TargetFrameRate, 60);
    EXPECT_EQ(App().RequestedFrameSettings().VSyncCount, 0);
    EXPECT_FALSE(App().Application()->MultiTouchEnabled());
    Loading* loading = App().LoadingScreen();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->VersionText, nullptr);

    Runner().Step();
    EXPECT_EQ(StateName(), "SplashState");
    EXPECT_EQ(loading->VersionText->Text, "0.1.0");
    EXPECT_TRUE(App().Application()->IsMachineRunning());

    // The game scene is built one step a frame behind the loading screen, and becomes the active one.
    ASSERT_TRUE(RunUntil([] { return Loading::SceneProgress() == 1.f; }, 1.0));
    ASSERT_NE(App().GameScene(), nullptr);
    EXPECT_EQ(SceneLoader::ActiveScene(), App().GameScene());
    EXPECT_NE(App().GameScene()->Find("Main Camera"), nullptr);
    EXPECT_EQ(App().Game().BoardParent, App().GameScene()->Find("Board"));

    // Nothing of the level before the screen has faded out.
    EXPECT_EQ(App().Game().CurrentGameLoop(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return App().LoadingScreen() == nullptr; }, 10.0));
    // The fade ended in this frame's updates; the machine's pass asked for the change, taken on the next.
    EXPECT_EQ(StateName(), "SplashState");
    EXPECT_TRUE(App().Splash().IsLoadingCompleted());
    Runner().Step();
    EXPECT_EQ(StateName(), "GameState");
    EXPECT_EQ(GameplayTutorial::Index(), 0);
    EXPECT_EQ(Journal, Events{"Start"});
    EXPECT_EQ(Record().LifetimePlays->Value, 5);
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(Loop().LevelResponse().LevelSpawnRequest.LevelNumber, 2);
    // The services started once, in the boot.
    EXPECT_EQ(App().Analytics().Registrations(), 1);
}

TEST_F(AppFlowTest, TheLevelIsOnScreenWithinTwelveFramesOfTheStart) {
    ReturningPlayer(1, 0);
    Open();
    const auto levelShown = [this] {
        return App().LoadingScreen() == nullptr && App().Game().CurrentGameHud() != nullptr &&
               App().Game().CurrentGameLoop() != nullptr;
    };
    ASSERT_TRUE(RunUntil(levelShown, 1.0));
    EXPECT_LE(FrameCount(), 12);
    // The services are still starting: they never held the level back.
    EXPECT_LT(Loading::SdkProgress(), 1.f);
}

TEST_F(AppFlowTest, AnAdSdkThatNeverReportsHoldsNothingUpAndItsAdsAreNotReady) {
    ReturningPlayer(1, 0);
    GameApplication::Options options;
    options.AdNetwork.InitSeconds = 1000.0;
    Open(options);
    ASSERT_TRUE(RunUntilPlayable(2.0));
    EXPECT_EQ(Loading::SdkProgress(), 0.f);

    // An ad asked for before the SDK is ready is not shown, and asks for a load.
    EXPECT_FALSE(App().Rewarded().IsRewardedAdLoaded());
    EXPECT_FALSE(App().Rewarded().Show("revive", nullptr));
    Runner().Step();
    EXPECT_EQ(App().AdNetwork().ShowRequests(), 0);
    EXPECT_EQ(App().AdNetwork().ActiveCard(), nullptr);
    EXPECT_EQ(StateName(), "GameState");

    // Five seconds after the start-up (its first frame) the services still count as ready.
    ASSERT_TRUE(RunUntil([] { return Loading::SdkProgress() == 1.f; }, 5.0));
    EXPECT_NEAR(Now(), MonetizationSdks::TIMEOUT_SECONDS + FRAME, FRAME / 2);
    EXPECT_FALSE(App().Rewarded().IsRewardedAdLoaded());
}

TEST_F(AppFlowTest, TheFirstAdIsReadyOnceTheSdkHasStartedBehindThePlayableLevel) {
    ReturningPlayer(1, 0);
    Open();
    ASSERT_TRUE(RunUntilPlayable(2.0));
    const bool readyAtFirst = App().Rewarded().IsRewardedAdLoaded();
    const platform::DemoAdNetwork::Settings network = GameApplication::DefaultAdNetwork();
    ASSERT_TRUE(RunUntil([this] { return App().Rewarded().IsRewardedAdLoaded(); },
                         network.InitSeconds + network.LoadSeconds + 0.5));
    EXPECT_FALSE(readyAtFirst);
    EXPECT_TRUE(App().Rewarded().Show("revive", nullptr));
    ASSERT_TRUE(RunUntil([this] { return App().AdNetwork().ActiveCard() != nullptr; }, 1.0));
}

TEST_F(AppFlowTest, TheFadeTakesThreeFramesFromTheFirstFullBar) {
    ReturningPlayer(1, 0);
    Open();
    Loading* loading = App().LoadingScreen();
    ASSERT_TRUE(RunUntil([loading] { return loading->Progress() == 1.f; }, 10.0));
    const int64_t full = FrameCount();
    int completed = 0;
    Loading::LoadingCompleted().Add([&completed] { ++completed; });
    ASSERT_TRUE(RunUntil([&completed] { return completed > 0; }, 1.0));
    // The frame the bar showed 1 is the first of the three.
    EXPECT_EQ(FrameCount() - full + 1, 3);
    Runner().Steps(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(App().LoadingScreen(), nullptr);
}

// --- a won level -----------------------------------------------------------------------------------------

TEST_F(AppFlowTest, AWonLevelShowsTheLevelCompleteScreenAndNextStartsTheNextLevel) {
    ReturningPlayer(1, 0);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    const engine::WeakRef<GameLoop> wonLoop(&Loop());
    WinLevel();

    ASSERT_TRUE(RunUntilState("LevelCompleteState", 15.0));
    EXPECT_EQ(Journal, (Events{"Start", "Complete"}));
    EXPECT_EQ(App().Assets().GameLevel.Value, 2);
    EXPECT_EQ(Store().GetInt("GameLevel"), 2);
    // The level was taken down on the way, without the fail sweep.
    EXPECT_EQ(App().Game().CurrentGameLoop(), nullptr);
    EXPECT_EQ(App().Game().CurrentGameHud(), nullptr);
    EXPECT_EQ(Sweeps.FailSweeps, 0);
    LevelCompleteView* view = App().LevelComplete().CurrentView();
    ASSERT_NE(view, nullptr);
    // The card counts the level's score up and stops on it.
    Runner().RunFor(LevelCompleteView::COUNT_UP_SECONDS);
    EXPECT_EQ(view->ScoreText->Text, std::to_string(Record().Score));
    EXPECT_EQ(Record().Score, 230);

    Runner().Step();
    Tap(view->NextButton);
    EXPECT_EQ(Feedback().MedCount(), 1);
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(App().LevelComplete().CurrentView(), nullptr);
    EXPECT_FALSE(wonLoop.IsAlive());
    EXPECT_EQ(Loop().LevelResponse().LevelSpawnRequest.LevelNumber, 2);
    EXPECT_EQ(Record().Score, 0);
    EXPECT_EQ(Journal, (Events{"Start", "Complete", "Start"}));
}

// --- a lost level ----------------------------------------------------------------------------------------

TEST_F(AppFlowTest, ALostLevelWithoutReviveGoesToTheLevelEndScreenAndRestartsTheSameLevel) {
    ReturningPlayer(DEAD_END_LEVEL, 0);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    LoseLevel(REVIVE_SCORE);

    ASSERT_TRUE(RunUntilLevelEndScreen());
    EXPECT_EQ(Journal, (Events{"Start", "Fail"}));
    EXPECT_EQ(App().Game().CurrentReviveView(), nullptr);
    EXPECT_EQ(Sweeps.FailSweeps, 1);
    EXPECT_EQ(App().Assets().GameLevel.Value, DEAD_END_LEVEL);

    Runner().Step();
    Tap(App().LevelEnd().CurrentView()->RestartButton);
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(Loop().LevelResponse().LevelSpawnRequest.LevelNumber, DEAD_END_LEVEL);
    EXPECT_EQ(App().LevelEnd().CurrentView(), nullptr);
    EXPECT_EQ(Sweeps.FailSweeps, 1);
    EXPECT_EQ(Journal, (Events{"Start", "Fail", "Start"}));
}

TEST_F(AppFlowTest, AnUnansweredReviveOfferExpiresAndTheLevelEndsWithOneFailSweep) {
    ReturningPlayer(DEAD_END_LEVEL, REVIVE_PLAYS);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    LoseLevel(REVIVE_SCORE);

    ASSERT_TRUE(RunUntil([this] { return App().Game().CurrentReviveView() != nullptr; }, 5.0));
    const double offered = Now();
    EXPECT_EQ(Journal, (Events{"Start", "Step"}));
    GameReviveView* view = App().Game().CurrentReviveView();
    EXPECT_EQ(view->TimerText->Text, "5");

    // 1 s hidden, 0.3 s fade-in, 5 s countdown.
    ASSERT_TRUE(RunUntil([this] { return Journal.size() > 2; }, 10.0));
    EXPECT_NEAR(Now() - offered, 6.3, 3 * FRAME);
    EXPECT_EQ(Journal, (Events{"Start", "Step", "Fail"}));
    ASSERT_TRUE(RunUntilLevelEndScreen());
    EXPECT_EQ(Sweeps.FailSweeps, 1);
    EXPECT_EQ(App().Game().CurrentReviveView(), nullptr);

    Runner().Step();
    Tap(App().LevelEnd().CurrentView()->RestartButton);
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(Sweeps.FailSweeps, 1);
    EXPECT_EQ(Loop().LevelResponse().LevelSpawnRequest.LevelNumber, DEAD_END_LEVEL);
}

TEST_F(AppFlowTest, TheReviveOfferTakesNoPressBeforeItIsShown) {
    ReturningPlayer(DEAD_END_LEVEL, REVIVE_PLAYS);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    LoseLevel(REVIVE_SCORE);
    ASSERT_TRUE(RunUntil([this] { return App().Game().CurrentReviveView() != nullptr; }, 5.0));
    GameReviveView* view = App().Game().CurrentReviveView();
    const int lowBefore = Feedback().LowCount();

    // Hidden, then fading in: neither button answers.
    for (const double wait : {0.5, 0.6}) {
        Runner().RunFor(wait);
        Tap(view->WatchButton);
        Tap(view->CloseButton);
    }
    EXPECT_GT(view->ContainerCanvasGroup->Alpha, 0.f);
    EXPECT_EQ(App().AdNetwork().ShowRequests(), 0);
    EXPECT_EQ(Feedback().LowCount(), lowBefore);
    EXPECT_EQ(Journal, (Events{"Start", "Step"}));

    // Shown: NO THANKS gives up at once.
    Runner().RunFor(GameReviveView::FADE_IN_SECONDS);
    Tap(view->CloseButton);
    EXPECT_EQ(Journal, (Events{"Start", "Step", "Fail"}));
    ASSERT_TRUE(RunUntilLevelEndScreen());
}

TEST_F(AppFlowTest, AnAdAskedForBeforeTheCountdownHoldsItAndItsRewardRevives) {
    ReturningPlayer(DEAD_END_LEVEL, REVIVE_PLAYS);
    GameApplication::Options options;
    // Longer than the whole offer.
    options.AdNetwork.RewardedSeconds = 8.0;
    Open(options);
    ASSERT_TRUE(RunUntilPlayable());
    LoseLevel(REVIVE_SCORE);
    ASSERT_TRUE(RunUntil([this] { return App().Game().CurrentReviveView() != nullptr; }, 5.0));
    GameReviveView* view = App().Game().CurrentReviveView();
    const double offered = Now();

    // Asked for while the pop-up is still hidden, as a watch wired to anything else could.
    Runner().RunFor(0.5);
    view->Revive();
    ASSERT_TRUE(RunUntil([this] { return App().AdNetwork().ActiveCard() != nullptr; }, 1.0));
    // Well past the offer's usual end: the countdown never started.
    ASSERT_TRUE(RunUntil([this, offered] { return Now() - offered > 7.5; }, 8.0));
    ASSERT_EQ(Journal, (Events{"Start", "Step"}));
    EXPECT_TRUE(view->HasCountdown());
    EXPECT_FALSE(view->IsCounting());
    EXPECT_EQ(view->TimerText->Text, "5");

    ASSERT_TRUE(RunUntil([this] { return App().Game().CurrentReviveView() == nullptr; }, 3.0));
    EXPECT_EQ(Journal, (Events{"Start", "Step"}));
    EXPECT_EQ(Record().RevivesRemaining, GameStateInfo::REVIVES_ALLOWED_MAX - 1);
    ASSERT_TRUE(RunUntilPlayable(5.0));
    EXPECT_EQ(StateName(), "GameState");
}

TEST_F(AppFlowTest, ALostLevelThatAReviveCouldNotSaveEndsAtOnceWithTheNoSpaceBanner) {
    ReturningPlayer(DEAD_END_LEVEL, REVIVE_PLAYS);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    SetBoard(HOPELESS_BOARD);
    Record().CurrentNumber = DEAD_END_CURRENT_NUMBER;
    Record().Score = REVIVE_SCORE;
    ASSERT_TRUE(Record().CanRevive());
    Drag(DEAD_END_CHAIN);

    ASSERT_TRUE(RunUntil([this] { return Journal.size() > 1; }, 5.0));
    EXPECT_EQ(Journal, (Events{"Start", "Fail"}));
    EXPECT_EQ(App().Game().CurrentReviveView(), nullptr);
    const auto* production = Loop().GetNode().GetComponent<GameplayProduction>();
    ASSERT_NE(production, nullptr);
    const NoSpaceLeftBanner* banner = production->ShownBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsShown());
    EXPECT_EQ(App().Assets().Grid.CountMergesPossible(), 0);

    ASSERT_TRUE(RunUntilLevelEndScreen());
    EXPECT_EQ(Sweeps.FailSweeps, 1);
    EXPECT_EQ(Record().RevivesRemaining, GameStateInfo::REVIVES_ALLOWED_MAX);
    EXPECT_EQ(Journal, (Events{"Start", "Fail"}));
}

// What the player does with the revive offer's rewarded ad, and how the offer ends.
struct ReviveAdCase {
    const char* Name;
    double FillRate;
    // Close the ad's card this long after it appeared (negative: let it play to its end).
    double CloseAfterSeconds;
    bool Revived;
};

void PrintTo(const ReviveAdCase& c, std::ostream* out) {
    *out << c.Name;
}

class ReviveAdFlowTest : public AppFlowTest, public ::testing::WithParamInterface<ReviveAdCase> {};

TEST_P(ReviveAdFlowTest, TheOfferEndsAsTheAdDid) {
    const ReviveAdCase& param = GetParam();
    ReturningPlayer(DEAD_END_LEVEL, REVIVE_PLAYS);
    GameApplication::Options options;
    options.AdNetwork.FillRate = param.FillRate;
    Open(options);
    ASSERT_TRUE(RunUntilPlayable());
    LoseLevel(REVIVE_SCORE);
    ASSERT_TRUE(RunUntil([this] { return App().Game().CurrentReviveView() != nullptr; }, 5.0));
    GameReviveView* view = App().Game().CurrentReviveView();
    // Watch as soon as the offer is on screen.
    Runner().RunFor(GameReviveView::HIDDEN_SECONDS + GameReviveView::FADE_IN_SECONDS + 2 * FRAME);
    const int lowBefore = Feedback().LowCount();
    Tap(view->WatchButton);
    EXPECT_EQ(Feedback().LowCount(), lowBefore + 1);

    if (param.CloseAfterSeconds >= 0.0) {
        ASSERT_TRUE(RunUntil([this] { return App().AdNetwork().ActiveCard() != nullptr; }, 1.0));
        Runner().RunFor(param.CloseAfterSeconds);
        EXPECT_FALSE(view->IsCounting());
        App().AdNetwork().ActiveCard()->PressClose();
    }
    // Long enough for the whole ad and for the offer to run out.
    ASSERT_TRUE(
        RunUntil([this] { return Journal.size() > 2 || App().Game().CurrentReviveView() == nullptr; }, 15.0));
    Runner().RunFor(1.0);

    if (param.Revived) {
        EXPECT_EQ(Journal, (Events{"Start", "Step"}));
        EXPECT_EQ(StateName(), "GameState");
        EXPECT_EQ(App().Game().CurrentReviveView(), nullptr);
        EXPECT_EQ(Record().RevivesRemaining, GameStateInfo::REVIVES_ALLOWED_MAX - 1);
        EXPECT_TRUE(Record().GiveRevivePieces);
        ASSERT_TRUE(RunUntilPlayable(5.0));
        EXPECT_GT(App().Assets().Grid.CountMergesPossible(), 0);
        return;
    }
    EXPECT_EQ(Journal, (Events{"Start", "Step", "Fail"}));
    ASSERT_TRUE(RunUntilLevelEndScreen());
    EXPECT_EQ(Record().RevivesRemaining, GameStateInfo::REVIVES_ALLOWED_MAX);
}

INSTANTIATE_TEST_SUITE_P(RewardedAd, ReviveAdFlowTest,
                         ::testing::Values(ReviveAdCase{"WatchedToTheEnd", 1.0, -1.0, true},
                                           ReviveAdCase{"ClosedEarly", 1.0, 1.0, false},
                                           ReviveAdCase{"NoAdToShow", 0.0, -2.0, false}),
                         [](const ::testing::TestParamInfo<ReviveAdCase>& param) {
                             return std::string(param.param.Name);
                         });

// --- a rewarded ad that outlives its button -------------------------------------------------------------

TEST_F(AppFlowTest, ABoosterAdThatPaysAfterTheLevelWentReachesNoButtonAndGrantsNothing) {
    ReturningPlayer(DEAD_END_LEVEL, 0);
    Store().SetInt("PropellerCount", 0);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    Runner().RunFor(GameHud::SLIDE_DURATION + FRAME);
    int rewards = 0;
    App().AdNetwork().RewardedEvents().OnAdReceivedReward.Add(
        [&rewards](const std::string&, const platform::Reward&, const platform::AdInfo&) { ++rewards; });

    // The last chain is released, and while it resolves the player asks for a free propeller.
    LoseLevel(REVIVE_SCORE);
    Tap(HudButton("PropellerButton"));
    ASSERT_TRUE(RunUntil([this] { return App().AdNetwork().ActiveCard() != nullptr; }, 1.0));

    // The level ends under the ad: its HUD and buttons are gone before the ad pays.
    ASSERT_TRUE(RunUntilLevelEndScreen());
    EXPECT_EQ(App().Game().CurrentGameHud(), nullptr);
    ASSERT_EQ(rewards, 0);
    ASSERT_TRUE(App().Rewarded().AdShowing());
    ASSERT_TRUE(RunUntil([this] { return !App().Rewarded().AdShowing(); }, 10.0));

    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Store().GetInt("PropellerCount"), 0);
    EXPECT_EQ(Feedback().MedCount(), 0);
    EXPECT_EQ(Journal, (Events{"Start", "Fail"}));
}

// --- the HUD's restart and abandon -----------------------------------------------------------------------

TEST_F(AppFlowTest, RestartFromTheHudPlaysTheLevelAgainAndAbandonLeadsToTheMainMenu) {
    ReturningPlayer(2, 3);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    Runner().RunFor(GameHud::SLIDE_DURATION + FRAME);
    const engine::WeakRef<GameLoop> first(&Loop());

    Tap(HudButton("RestartButton"));
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(Journal, (Events{"Start", "Abandoned", "Start"}));
    EXPECT_EQ(Record().LifetimePlays->Value, 5);
    EXPECT_EQ(Loop().LevelResponse().LevelSpawnRequest.LevelNumber, 2);

    Runner().RunFor(GameHud::SLIDE_DURATION + FRAME);
    Tap(HudButton("MenuButton"));
    ASSERT_TRUE(RunUntilState("MainMenuState", 2.0));
    EXPECT_EQ(Journal, (Events{"Start", "Abandoned", "Start", "Abandoned"}));
    EXPECT_EQ(App().Game().CurrentGameLoop(), nullptr);
    EXPECT_EQ(Sweeps.FailSweeps, 0);
    MainMenuView* menu = App().MainMenu().CurrentView();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->LevelText->Text, "LEVEL 2");

    Runner().Step();
    Tap(menu->PlayButton);
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(App().MainMenu().CurrentView(), nullptr);
    EXPECT_EQ(Loop().LevelResponse().LevelSpawnRequest.LevelNumber, 2);
    EXPECT_EQ(Journal.back(), "Start");
}

// --- modals take the input -------------------------------------------------------------------------------

TEST_F(AppFlowTest, AChainDrawnUnderTheGoalCardSelectsNothingAndTheBoardPlaysOnceTheCardIsGone) {
    ReturningPlayer(1, 0);
    Open();
    ASSERT_TRUE(RunUntilBoardOpen());
    const LevelInfo* card = LevelInfo::Instance();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->GetNode().ActiveInHierarchy());
    SetBoard(WIN_BOARD, WIN_STACKS);
    std::vector<engine::Vec2> chain;
    for (const GridIndex cell : WIN_CHAIN) {
        chain.push_back(PointOf(cell));
    }

    // While the card fades in and once it is up: the chain never reaches the board.
    for (const double wait : {0.0, 1.0}) {
        Runner().RunFor(wait);
        ExpectModalTakesTheDrag(card->GetNode(), chain);
        Runner().RunFor(1.0);
        EXPECT_EQ(Record().Score, 0);
        EXPECT_EQ(At(WIN_CHAIN.back())->ColorIndex(), 4);
        EXPECT_EQ(At(WIN_CHAIN.back())->StackCount(), 2);
        EXPECT_EQ(Journal, Events{"Start"});
    }

    ASSERT_TRUE(ContinuePastLevelCard());
    Drag(WIN_CHAIN);
    EXPECT_EQ(Record().Score, 30);
}

TEST_F(AppFlowTest, APressOnTheScrimOfEveryModalReachesNoBlock) {
    ReturningPlayer(DEAD_END_LEVEL, REVIVE_PLAYS);
    Open();
    ASSERT_TRUE(RunUntilBoardOpen());
    // Three blocks in a row of the board; after the level is gone, where they were drawn.
    const std::vector<engine::Vec2> points = {PointOf({2, 0}), PointOf({2, 1}), PointOf({2, 2})};
    {
        SCOPED_TRACE("goal card");
        ExpectModalTakesTheDrag(LevelInfo::Instance()->GetNode(), points);
        ASSERT_TRUE(ContinuePastLevelCard());
    }
    {
        SCOPED_TRACE("milestone screen");
        MilestoneCompletedView::Create({});
        ASSERT_NE(MilestoneCompletedView::Instance(), nullptr);
        ExpectModalTakesTheDrag(MilestoneCompletedView::Instance()->GetNode(), points);
        Runner().Step();
        Tap(MilestoneCompletedView::Instance()->ContinueButton);
        EXPECT_FALSE(MilestoneCompletedView::Instance()->GetNode().ActiveInHierarchy());
    }
    LoseLevel(REVIVE_SCORE);
    ASSERT_TRUE(RunUntil([this] { return App().Game().CurrentReviveView() != nullptr; }, 5.0));
    GameReviveView* revive = App().Game().CurrentReviveView();
    {
        SCOPED_TRACE("revive offer");
        Runner().RunFor(1.0 + GameReviveView::FADE_IN_SECONDS);
        ExpectModalTakesTheDrag(revive->GetNode(), points);
    }
    {
        SCOPED_TRACE("ad card");
        revive->Revive();
        ASSERT_TRUE(RunUntil([this] { return App().AdNetwork().ActiveCard() != nullptr; }, 1.0));
        ExpectModalTakesTheDrag(App().AdNetwork().ActiveCard()->GetNode(), points);
        App().AdNetwork().ActiveCard()->PressClose();
    }
    ASSERT_TRUE(RunUntilLevelEndScreen());
    {
        SCOPED_TRACE("level end");
        ExpectModalTakesTheDrag(App().LevelEnd().CurrentView()->GetNode(), points);
        EXPECT_NE(App().LevelEnd().CurrentView(), nullptr);
    }
}

TEST_F(AppFlowTest, APressOnTheLevelCompleteScrimIsTakenByIt) {
    ReturningPlayer(1, 0);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    const std::vector<engine::Vec2> points = {PointOf({2, 0}), PointOf({2, 1})};
    WinLevel();
    ASSERT_TRUE(RunUntilState("LevelCompleteState", 15.0));
    ASSERT_NE(App().LevelComplete().CurrentView(), nullptr);
    ExpectModalTakesTheDrag(App().LevelComplete().CurrentView()->GetNode(), points);
    EXPECT_EQ(StateName(), "LevelCompleteState");
}

// --- the first run and stored progress ---------------------------------------------------------------------

TEST_F(AppFlowTest, AFirstRunStartsWithTheTutorialAndEachStepIsANewEntryOfTheGameState) {
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(GameplayTutorial::Index(), 1);
    EXPECT_EQ(Journal, Events{"Start"});
    // The scripted board of step one, no goal card over it.
    EXPECT_EQ(LevelInfo::Instance(), nullptr);
    ASSERT_NE(At({2, 1}), nullptr);
    EXPECT_EQ(At({2, 1})->ColorIndex(), 0);

    // The player follows the hand's demonstration.
    FollowTheHand();
    ASSERT_TRUE(RunUntil([this] { return Journal.size() > 1; }, 5.0));
    EXPECT_EQ(Journal, (Events{"Start", "Start"}));
    EXPECT_EQ(GameplayTutorial::Index(), 2);
    ASSERT_TRUE(RunUntilPlayable());
    // Step two's board; the tutorial is not finished, so nothing is stored yet.
    EXPECT_EQ(At({1, 3})->StackCount(), 5);
    EXPECT_FALSE(App().IntroTutorialShown().Value);
    EXPECT_EQ(Store().GetInt("IntroTutorialShown"), 0);

    // Its demonstrated chain (one diagonal step) holds the ten stacks the step asks for: the tutorial ends,
    // is stored, and the first real level follows, with its goal card and no hand.
    FollowTheHand();
    ASSERT_TRUE(RunUntil([this] { return Journal.size() > 2; }, 8.0));
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_FALSE(GameplayTutorial::IsActive());
    EXPECT_EQ(Store().GetInt("IntroTutorialShown"), 1);
    EXPECT_NE(LevelInfo::Instance(), nullptr);
    Runner().RunFor(2.0);
    EXPECT_FALSE(HandShowing());

    // The next start of the program goes straight to the level.
    Close();
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(GameplayTutorial::Index(), 0);
    EXPECT_NE(LevelInfo::Instance(), nullptr);
    Runner().RunFor(2.0);
    EXPECT_FALSE(HandShowing());
}

TEST_F(AppFlowTest, AReturningPlayerStartsWithoutTheTutorial) {
    ReturningPlayer(1, 1);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    EXPECT_EQ(GameplayTutorial::Index(), 0);
    EXPECT_NE(LevelInfo::Instance(), nullptr);
}

TEST_F(AppFlowTest, ProgressSurvivesARestartOfTheProgram) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tenfold-appflow-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "prefs.db").string();

    UseStoreFile(file);
    ReturningPlayer(1, 0);
    Store().Save();
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    WinLevel();
    ASSERT_TRUE(RunUntilState("LevelCompleteState", 15.0));
    Close();

    UseStoreFile(file);
    Open();
    ASSERT_TRUE(RunUntilPlayable());
    // The second run boots from nothing: nothing of the first run's loading counts, so it builds its
    // own game scene and plays in it.
    ASSERT_NE(App().GameScene(), nullptr);
    EXPECT_EQ(App().Game().BoardParent, App().GameScene()->Find("Board"));
    EXPECT_EQ(App().Assets().GameLevel.Value, 2);
    EXPECT_EQ(Loop().LevelResponse().LevelSpawnRequest.LevelNumber, 2);
    EXPECT_EQ(Record().LifetimePlays->Value, 2);
    EXPECT_EQ(GameplayTutorial::Index(), 0);
    Close();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace tenfold
