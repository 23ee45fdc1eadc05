// The states after a level: each leaves the game state from its Init, shows its screen after the
// interstitial pacing, hands over to the game state from its screen, and runs the game state's Exit once
// more on the way out.
#include "game/app/GameRestartState.h"
#include "game/app/LevelCompleteState.h"
#include "game/app/LevelEndState.h"
#include "game/app/MilestoneCompletedState.h"

#include "game/ads/InterstitialSystem.h"
#include "game/app/AppTestSupport.h"
#include "game/ui/LevelCompleteView.h"
#include "game/ui/LevelEndView.h"
#include "game/ui/MilestoneCompletedView.h"

#include <gtest/gtest.h>

#include <functional>

namespace tenfold::test {
namespace {

// Lets a journaling state play the level from which the state under test is entered. The game
// member serves as a hand-over target whose address is compared; the tests redirect the machine
// before it would be entered.
class EndOfLevelStateTest : public AppWorld {
protected:
    EndOfLevelStateTest() { machine.BootState = &level; }

    // Enters `next` from the level, as the game state's outcome does.
    void EnterFromTheLevel(AppState& next) {
        // The first pass enters the level and journals that, so the journal is cleared afterwards
        // and starts with the change.
        StartMachine();
        journal.clear();
        machine.ChangeState(machine.CurrentState, &next);
        Step();
    }
    // Also replaces a request that is still pending. After a screen has asked for the game, the
    // machine goes to the after state instead.
    void Leave() {
        machine.ChangeState(machine.CurrentState, &after);
        Step();
    }

    // A screen template that notes when it is made.
    template <class View> engine::ObjectTemplate ScreenTemplate(const char* name) {
        // The name is captured as a pointer and the journal through the fixture, so both must
        // outlive the template.
        return {name, [this, name](engine::Node& node) {
                    node.AddComponent<View>();
                    journal.push_back(std::string(name) + ".Made");
                }};
    }

    // Declared before the two states that hold a reference to it.
    Journal journal;
    JournalState level{"Level", journal};
    JournalState after{"After", journal};
    GameState game;
    InterstitialSystem interstitials;
};

// The level-complete and the level-end state share their three steps.
struct EndScreenCase {
    const char* Name;
    // Makes the state's screen template, wires the state and returns the screen's listener call.
    std::function<std::function<void()>(AppState&, GameState&, InterstitialSystem&,
                                        const engine::ObjectTemplate&)>
        Wire;
    // Returns the state's current screen as the common base type, or null when it has none.
    std::function<UIView*(AppState&)> Screen;
};

void PrintTo(const EndScreenCase& c, std::ostream* out) {
    *out << c.Name;
}

// Both states exist in every run; the case's name decides which one is used.
class EndScreenStateTest : public EndOfLevelStateTest, public ::testing::WithParamInterface<EndScreenCase> {
protected:
    LevelCompleteState complete;
    LevelEndState end;
};

TEST_P(EndScreenStateTest, LeavesTheLevelShowsItsScreenHandsOverAndLeavesTheLevelOnceMore) {
    const EndScreenCase& param = GetParam();
    // The cast gives both branches the common type AppState&, since the two states are distinct
    // types. The name is compared as std::string because comparing C strings would compare
    // addresses.
    AppState& state = param.Name == std::string("LevelComplete") ? static_cast<AppState&>(complete) : end;
    const engine::ObjectTemplate screen = param.Name == std::string("LevelComplete")
                                              ? ScreenTemplate<LevelCompleteView>("Screen")
                                              : ScreenTemplate<LevelEndView>("Screen");
    // Wiring comes before entry, because the state makes its screen during the step that enters
    // it. It receives the template's address, so the template is a local that lasts through the
    // test.
    const std::function<void()> press = param.Wire(state, game, interstitials, screen);

    EnterFromTheLevel(state);
    // The level is left first, the screen comes after the interstitial pacing.
    EXPECT_EQ(journal, (Journal{"Level.Exit", "Screen.Made"}));
    UIView* view = param.Screen(state);
    ASSERT_NE(view, nullptr);
    // Watches the view without owning it, so its end can be checked after the raw pointer has
    // become unusable.
    const engine::WeakRef<UIView> made(view);

    press();
    // The press merely files the request; the machine acts on it in a later step.
    EXPECT_EQ(machine.NextState, &game);

    journal.clear();
    Leave();
    // The second "Level.Exit" comes from the state being left, not from the machine leaving the
    // level. It precedes "After.Init" because the journaling state writes its Init after the
    // previous state's Exit.
    EXPECT_EQ(journal, (Journal{"Level.Exit", "After.Init"}));
    EXPECT_EQ(param.Screen(state), nullptr);
    EXPECT_FALSE(made.IsAlive());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EndScreenStateTest,
    ::testing::Values(EndScreenCase{"LevelComplete",
                                    [](AppState& state, GameState& game, InterstitialSystem& interstitials,
                                       const engine::ObjectTemplate& screen) -> std::function<void()> {
                                        // Valid because the test picks the state by the same name
                                        // this case carries.
                                        auto& complete = static_cast<LevelCompleteState&>(state);
                                        complete.GameState = &game;
                                        complete.InterstitialSystem = &interstitials;
                                        complete.LevelCompleteViewTemplate = &screen;
                                        // Captures the state by reference, which is fine as the
                                        // state belongs to the fixture and outlives the call.
                                        return [&complete] {
                                            // A fatal assertion needs a function returning void.
                                            // On failure it ends this lambda, not the test body.
                                            ASSERT_EQ(complete.CurrentView()->Listener, &complete);
                                            complete.CurrentView()->NextLevel();
                                        };
                                    },
                                    [](AppState& state) -> UIView* {
                                        return static_cast<LevelCompleteState&>(state).CurrentView();
                                    }},
                      EndScreenCase{"LevelEnd",
                                    [](AppState& state, GameState& game, InterstitialSystem& interstitials,
                                       const engine::ObjectTemplate& screen) -> std::function<void()> {
                                        auto& end = static_cast<LevelEndState&>(state);
                                        end.GameState = &game;
                                        end.InterstitialSystem = &interstitials;
                                        end.LevelEndViewTemplate = &screen;
                                        // Looks the view up when pressed, not when wired, since no
                                        // screen exists until the state has been entered.
                                        return [&end] {
                                            ASSERT_EQ(end.CurrentView()->Listener, &end);
                                            end.CurrentView()->Restart();
                                        };
                                    },
                                    [](AppState& state) -> UIView* {
                                        return static_cast<LevelEndState&>(state).CurrentView();
                                    }}),
    [](const ::testing::TestParamInfo<EndScreenCase>& param) { return std::string(param.param.Name); });

TEST_F(EndOfLevelStateTest, WithoutItsTemplateTheScreenIsLoggedAndTheStateStaysUsable) {
    // Created before the state is entered so that it catches the error logged on the way in.
    LogLines errors;
    LevelEndState end;
    // Neither a template nor an InterstitialSystem is set, and the state still gets as far as
    // reporting the lacking screen.
    end.GameState = &game;
    EnterFromTheLevel(end);
    EXPECT_EQ(end.CurrentView(), nullptr);
    EXPECT_TRUE(errors.Contains("[ERR][LevelEndState] No template for the level-end screen"));
    // Shows that a state without a screen can still be left in the usual way.
    Leave();
    EXPECT_EQ(Current(), "After");
}

TEST_F(EndOfLevelStateTest, GameRestartGoesStraightBackToTheGameAndLeavesTheLevelTwice) {
    GameRestartState restart;
    restart.GameState = &game;
    restart.InterstitialSystem = &interstitials;
    // A single step both leaves the level and files the request for the game, as there is no
    // screen to wait for.
    EnterFromTheLevel(restart);
    EXPECT_EQ(journal, Journal{"Level.Exit"});
    EXPECT_EQ(machine.NextState, &game);
    // Taken on the next pass; here the way out is checked with another state.
    machine.NextState = &after;
    // Cleared so that the next check sees the second "Level.Exit" and not the one from entering.
    journal.clear();
    Step();
    EXPECT_EQ(journal, (Journal{"Level.Exit", "After.Init"}));
}

TEST_F(EndOfLevelStateTest, MilestoneStateClosesByResumingTheLevelAndRunsItsCallbackOnce) {
    const engine::ObjectTemplate screen = ScreenTemplate<MilestoneCompletedView>("Milestone");
    MilestoneCompletedState milestone;
    // Despite its name, this member takes the address of the screen template, not a view.
    milestone.MilestoneCompletedView = &screen;
    int resumed = 0;
    milestone.ResumeGameCallback = [&resumed] { ++resumed; };
    EnterFromTheLevel(milestone);
    EXPECT_EQ(journal, (Journal{"Level.Exit", "Milestone.Made"}));
    EXPECT_TRUE(milestone.HasView());

    journal.clear();
    // Closing twice checks that the second call doesn't run the callback again: the counter stays
    // at 1.
    milestone.CloseView();
    milestone.CloseView();
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(machine.IsResumeRequested());
    Step();
    // The milestone state leaves the level once more on its way out, before the machine resumes
    // it. There is no "Level.Init", as a resume doesn't enter the state anew.
    EXPECT_EQ(journal, (Journal{"Level.Exit", "Level.Resume"}));
    EXPECT_EQ(Current(), "Level");
    EXPECT_FALSE(milestone.HasView());
}

} // namespace
} // namespace tenfold::test
