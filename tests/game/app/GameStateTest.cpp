// The game state on its own: what each outcome of a level turns into (next state, level event, revive
// screen, fail sweep), and how entering and leaving make and take down the level's loop and HUD.
#include "game/app/GameState.h"

#include "game/app/AppTestSupport.h"
#include "game/app/LevelCompleteState.h"
#include "game/app/LevelEndState.h"
#include "game/app/MainMenuState.h"
#include "game/board/Block.h"
#include "game/board/GridIndexes.h"
#include "game/board/GridSystem.h"
#include "game/core/Constants.h"
#include "game/gameplay/GameLoop.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/ui/GameHud.h"
#include "game/ui/GameReviveView.h"
#include "game/variables/DBInt.h"
#include "game/variables/Int.h"

#include <gtest/gtest.h>

#include <functional>

namespace tenfold::test {
namespace {

// Bottom row 0 5 5 under a 5, nothing to merge. The revive takes the 0 (the lowest spawnable number is 1)
// and the 5 above it falls in beside the other two; with a 6 there the three 5s never meet.
const GridIndexes REVIVE_HELPS = GridIndexes::FromRows({{0, 5, 5}, {5}});
const GridIndexes REVIVE_CANNOT_HELP = GridIndexes::FromRows({{0, 5, 6}, {5}});

// Boots the machine straight into the game state, with real record variables and templates that
// make bare components. What the state announces lands in levelEvents in the order it was raised,
// so a test compares one journal instead of five separate counters.
class GameStateTest : public AppWorld {
protected:
    GameStateTest() {
        record.LifetimePlays = &lifetimePlays;
        record.MinimumScoreForRevive = &minimumScore;
        record.MinimumAttemptsForRevive = &minimumAttempts;
        record.LifetimeHighestScore = &highestScore;
        // Unwired loops and HUDs: the state's part is what is checked here, not the level's. The loop only
        // has a board, for the state to ask whether a revive would help.
        grid.MinAllowedForMerge = &minForMerge;
        grid.Init(nullptr, 0);
        // The build function captures the grid, so a loop made on a later re-entry gets the same
        // board as the first one.
        loopTemplate = {"GameLoop",
                        [this](engine::Node& node) { node.AddComponent<GameLoop>().Grid = &grid; }};
        hudTemplate = {"GameHud", [](engine::Node& node) { node.AddComponent<GameHud>(); }};
        reviveTemplate = {"GameReviveView", [](engine::Node& node) { node.AddComponent<GameReviveView>(); }};
        game.GameLoopTemplate = &loopTemplate;
        game.GameHudTemplate = &hudTemplate;
        game.ReviveViewTemplate = &reviveTemplate;
        game.GameStateInfo = &record;
        game.LevelEndState = &levelEnd;
        game.LevelCompleteState = &levelComplete;
        game.MainMenuState = &mainMenu;
        machine.BootState = &game;
        // The level events come from static accessors, not from the game member. The table pairs
        // each with the word its handler writes to the journal.
        const std::pair<GameStateEvent*, const char*> events[] = {
            {&GameState::LevelStartEvent(), "Start"},         {&GameState::LevelFailEvent(), "Fail"},
            {&GameState::LevelCompleteEvent(), "Complete"},   {&GameState::LevelStepEvent(), "Step"},
            {&GameState::LevelAbandonedEvent(), "Abandoned"},
        };
        for (const auto& [event, name] : events) {
            // The init capture gives the handler its own copy of the name; a structured binding
            // cannot be captured directly in C++17.
            event->Add([this, entry = std::string(name)] { levelEvents.push_back(entry); });
        }
    }

    // Enters the game state and lets its first frame pass.
    void Enter() {
        // Entering raises the start event and counts a play. The journal is cleared afterwards, so
        // tests that call this see just the events of the outcome they trigger.
        StartMachine();
        Step();
        levelEvents.clear();
    }
    // The record's thresholds, and when allowed a board the revive works on.
    void AllowRevive(bool allowed, const GridIndexes& board = REVIVE_HELPS) {
        record.Score = allowed ? 500 : 0;
        lifetimePlays.SetValue(allowed ? 5 : 0);
        if (allowed) {
            PlaceBoard(board);
        }
    }
    void PlaceBoard(const GridIndexes& board) {
        for (int32_t row = 0; row < board.Rows(); ++row) {
            for (int32_t col = 0; col < board.Columns(); ++col) {
                // Empty cells get no block, so the grid holds nothing there and blocks above can
                // fall when the revive is tried out.
                if (board[row][col] == GridIndexes::EMPTY) {
                    continue;
                }
                auto& block = world->CreateNode("Block").AddComponent<Block>();
                block.SetGridPosition({row, col}, board[row][col]);
                grid.AddToGrid(row, col, &block);
            }
        }
    }

    DBInt lifetimePlays{"LifetimePlays"};
    DBInt minimumScore{"MinimumScoreForRevive", 300};
    DBInt minimumAttempts{"MinimumAttemptsForRevive", 2};
    DBInt highestScore{"LifetimeHighestScore"};
    // Three equal neighbours make a merge, which is what separates the two revive boards: one can
    // bring three 5s together, the other just two.
    Int minForMerge{"MinAllowedForMerge", 3};
    GridSystem grid;
    GameStateInfo record;
    engine::ObjectTemplate loopTemplate;
    engine::ObjectTemplate hudTemplate;
    engine::ObjectTemplate reviveTemplate;
    GameState game;
    LevelEndState levelEnd;
    LevelCompleteState levelComplete;
    MainMenuState mainMenu;
    Journal levelEvents;
};

TEST_F(GameStateTest, EnteringMakesTheLoopAndHudWithThisStateAsTheirListenerThenRaisesLevelStart) {
    // No frame is stepped here: the loop, the HUD and the start event must be there as soon as the
    // machine starts. Enter is not used because it would clear the "Start" entry.
    StartMachine();
    ASSERT_NE(game.CurrentGameLoop(), nullptr);
    ASSERT_NE(game.CurrentGameHud(), nullptr);
    EXPECT_EQ(game.CurrentGameLoop()->Listener, &game);
    EXPECT_EQ(game.CurrentGameHud()->Listener, &game);
    EXPECT_EQ(lifetimePlays.Value, 1);
    EXPECT_EQ(levelEvents, Journal{"Start"});
}

TEST_F(GameStateTest, ReEnteringTakesTheOldLevelDownBeforeTheNewOneIsMade) {
    Enter();
    // Weak references are taken because a plain pointer could not tell whether the old loop is
    // gone; the new loop may even reuse its address.
    const engine::WeakRef<GameLoop> oldLoop(game.CurrentGameLoop());
    const engine::WeakRef<GameHud> oldHud(game.CurrentGameHud());
    // A score other than 0 makes the reset on re-entry visible.
    record.Score = 120;
    // Restart raises the abandoned event and asks for the same state again. The old level is
    // replaced during the following step, which adds "Start" and brings the plays from 1 to 2.
    game.Restart();
    Step();
    EXPECT_FALSE(oldLoop.IsAlive());
    EXPECT_FALSE(oldHud.IsAlive());
    ASSERT_NE(game.CurrentGameLoop(), nullptr);
    EXPECT_EQ(record.Score, 0);
    EXPECT_EQ(lifetimePlays.Value, 2);
    EXPECT_EQ(levelEvents, (Journal{"Abandoned", "Start"}));
}

// One outcome of a level: what the state is told, and what follows at once.
struct OutcomeCase {
    const char* Name;
    // Passed to AllowRevive after entry, so it sets the score, the plays and the board together.
    bool CanRevive;
    std::function<void(GameState&)> Act;
    // "LevelEnd", "LevelComplete", "MainMenu", "Self", or "" for no change.
    const char* Next;
    // Events raised after entry, in order; the "Start" of the entry itself is already cleared and
    // must not be listed.
    Journal Events;
    bool ReviveShown;
    // Expected value of CanPlayFailAnimation straight after the action. In the table it is true
    // just where the level has finally failed, and stays false while a revive is on offer.
    bool FailSweepPending;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.Name;
}

class GameStateOutcomeTest : public GameStateTest, public ::testing::WithParamInterface<OutcomeCase> {
protected:
    // The cases are built before a fixture exists, so they cannot hold addresses of its states and
    // carry names instead. An empty name gives null, which is also what NextState holds when no
    // change was asked for. A misspelt name gives null too, so a new state needs its own branch
    // here.
    const AppState* StateNamed(const std::string& name) {
        if (name == "LevelEnd") {
            return &levelEnd;
        }
        if (name == "LevelComplete") {
            return &levelComplete;
        }
        if (name == "MainMenu") {
            return &mainMenu;
        }
        return name == "Self" ? &game : nullptr;
    }
};

TEST_P(GameStateOutcomeTest, TurnsTheOutcomeIntoTheNextStateAndItsLevelEvents) {
    const OutcomeCase& param = GetParam();
    Enter();
    AllowRevive(param.CanRevive);
    // No frame is stepped after the action, so the checks see the requested state while it is
    // still pending, before it is entered.
    param.Act(game);
    EXPECT_EQ(machine.NextState, StateNamed(param.Next));
    EXPECT_EQ(levelEvents, param.Events);
    EXPECT_EQ(game.CurrentReviveView() != nullptr, param.ReviveShown);
    EXPECT_EQ(game.CanPlayFailAnimation(), param.FailSweepPending);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, GameStateOutcomeTest,
    ::testing::Values(
        OutcomeCase{"FailWithoutRevive",
                    false,
                    [](GameState& state) { state.Fail(); },
                    "LevelEnd",
                    {"Fail"},
                    false,
                    true},
        OutcomeCase{
            "FailWithReviveOffer", true, [](GameState& state) { state.Fail(); }, "", {"Step"}, true, false},
        OutcomeCase{"ReviveExpired",
                    true,
                    [](GameState& state) {
                        // The first failure opens the offer and raises "Step", not "Fail". The
                        // failure is announced once the offer runs out, which also closes the
                        // screen and asks for the level end.
                        state.Fail();
                        state.ReviveExpired();
                    },
                    "LevelEnd",
                    {"Step", "Fail"},
                    false,
                    true},
        OutcomeCase{"Revived",
                    true,
                    [](GameState& state) {
                        state.Fail();
                        // Accepting closes the offer without a further event or state change, so
                        // the level goes on.
                        state.Revive();
                    },
                    "",
                    {"Step"},
                    false,
                    false},
        OutcomeCase{"SecondFailDecidesAgain",
                    true,
                    [](GameState& state) {
                        state.Fail();
                        // The conditions are checked afresh while an offer is open. They still
                        // hold, so "Step" is raised a second time and a screen is still shown.
                        state.Fail();
                    },
                    "",
                    {"Step", "Step"},
                    true,
                    false},
        OutcomeCase{"Complete",
                    false,
                    [](GameState& state) { state.Complete(); },
                    "LevelComplete",
                    {"Complete"},
                    false,
                    false},
        OutcomeCase{"RestartFromTheHud",
                    false,
                    [](GameState& state) { state.Restart(); },
                    "Self",
                    {"Abandoned"},
                    false,
                    false},
        OutcomeCase{"AbandonFromTheHud",
                    false,
                    [](GameState& state) { state.Abandon(); },
                    "MainMenu",
                    {"Abandoned"},
                    false,
                    false},
        OutcomeCase{
            "TutorialStep", false, [](GameState& state) { state.TutorialStep(); }, "Self", {}, false, false}),
    [](const ::testing::TestParamInfo<OutcomeCase>& param) { return std::string(param.param.Name); });

TEST_F(GameStateTest, ASecondFailReplacesTheReviveScreen) {
    Enter();
    AllowRevive(true);
    game.Fail();
    const engine::WeakRef<GameReviveView> first(game.CurrentReviveView());
    game.Fail();
    // The frame lets the removal of the first screen finish before the weak reference is asked.
    Step();
    EXPECT_FALSE(first.IsAlive());
    EXPECT_NE(game.CurrentReviveView(), nullptr);
}

TEST_F(GameStateTest, AReviveThatWouldLeaveNoMergeIsNotOfferedAndTheLevelEndsAtOnce) {
    Enter();
    // Score and plays pass their minimums, so the board alone decides. With the 0 taken out, the
    // row becomes 5 5 6: two 5s, one short of the three a merge needs.
    AllowRevive(true, REVIVE_CANNOT_HELP);
    game.Fail();
    EXPECT_EQ(game.CurrentReviveView(), nullptr);
    EXPECT_EQ(machine.NextState, &levelEnd);
    EXPECT_EQ(levelEvents, Journal{"Fail"});
    EXPECT_TRUE(game.CanPlayFailAnimation());
    // An offer that was never made must not cost a revive.
    EXPECT_EQ(record.RevivesRemaining, GameStateInfo::REVIVES_ALLOWED_MAX);
}

TEST_F(GameStateTest, ReviveSpendsOneReviveAndClosesTheOffer) {
    Enter();
    AllowRevive(true);
    game.Fail();
    const engine::WeakRef<GameReviveView> view(game.CurrentReviveView());
    game.Revive();
    Step();
    EXPECT_FALSE(view.IsAlive());
    EXPECT_EQ(record.RevivesRemaining, GameStateInfo::REVIVES_ALLOWED_MAX - 1);
    // The flag stays set after the revive, while the same level keeps its loop.
    EXPECT_TRUE(record.GiveRevivePieces);
    EXPECT_NE(game.CurrentGameLoop(), nullptr);
}

TEST_F(GameStateTest, ExitTakesTheLevelDownAndIsHarmlessWhenRepeated) {
    Enter();
    AllowRevive(false);
    game.Fail();
    const engine::WeakRef<GameLoop> loop(game.CurrentGameLoop());
    // Exit is a routine and needs a host. A separate one runs it outside the machine, so it can be
    // started twice without a state change.
    engine::RoutineHost exits(&world->GetScheduler());
    exits.StartRoutine(game.Exit());
    // The failure above left the sweep pending, and leaving must clear it. The loop and HUD
    // pointers are null as soon as the routine starts, before a frame passes.
    EXPECT_FALSE(game.CanPlayFailAnimation());
    EXPECT_EQ(game.CurrentGameLoop(), nullptr);
    EXPECT_EQ(game.CurrentGameHud(), nullptr);
    exits.StartRoutine(game.Exit());
    Step();
    EXPECT_FALSE(loop.IsAlive());
    // Exit itself raises nothing; an abandoned event comes from Restart or Abandon.
    EXPECT_EQ(levelEvents, Journal{"Fail"});
}

TEST_F(GameStateTest, LeavingTheLevelTakesAnOfferStillOnScreenWithIt) {
    Enter();
    AllowRevive(true);
    game.Fail();
    const engine::WeakRef<GameReviveView> offer(game.CurrentReviveView());
    ASSERT_TRUE(offer.IsAlive());
    game.Abandon();
    // Abandon has asked for the main menu, which has no template or music wired in this fixture.
    // Pointing the machine back at the game state still makes it leave the level on the next step.
    machine.NextState = &game;
    Step();
    EXPECT_FALSE(offer.IsAlive());
    EXPECT_EQ(game.CurrentReviveView(), nullptr);
}

TEST_F(GameStateTest, EntryRefreshesTheMergeThresholdFromItsVariable) {
    Int stackToMerge("StackToMerge", 10);
    Constants::Init(&stackToMerge);
    // Changing the variable does not touch the threshold by itself: Init took the 10, and the 8
    // shows up once the state is entered.
    stackToMerge.SetValue(8);
    EXPECT_EQ(Constants::StackToMerge(), 10);
    Enter();
    EXPECT_EQ(Constants::StackToMerge(), 8);
}

TEST_F(GameStateTest, AMissingTemplateIsLoggedAndTheLevelStartsWithoutThatPart) {
    LogLines errors;
    // Must be cleared before Enter, since the HUD is made during entry.
    game.GameHudTemplate = nullptr;
    Enter();
    EXPECT_TRUE(errors.Contains("[ERR][GameState] No template for the game HUD"));
    EXPECT_NE(game.CurrentGameLoop(), nullptr);
    EXPECT_EQ(game.CurrentGameHud(), nullptr);
    // The HUD's part of an outcome is skipped; the rest goes on.
    game.Complete();
    EXPECT_EQ(machine.NextState, &levelComplete);
}

} // namespace
} // namespace tenfold::test
