// The boot state: the services' order, the game scene's load behind the loading screen, and the hand-over
// once the screen has faded out.
#include "game/app/SplashState.h"

#include "game/analytics/AnalyticsSystem.h"
#include "game/app/AppTestSupport.h"
#include "game/debug/DebuggerOptions.h"
#include "game/haptics/HapticsSystem.h"
#include "game/leaderboard/LeaderboardTimer.h"
#include "game/sounds/BackgroundSounds.h"
#include "game/sounds/SoundSettings.h"
#include "game/ui/Loading.h"
#include "game/variables/DBBool.h"
#include "game/variables/DBManager.h"
#include "game/variables/Database.h"

#include <gtest/gtest.h>

namespace tenfold::test {
namespace {

// The service doubles share one journal by reference, so the order of calls across different
// services can be read from a single list.
class ServiceMusic : public BackgroundSounds {
public:
    explicit ServiceMusic(Journal& journal) : _journal(journal) {}
    void PlayMainMenuSound() override { _journal.push_back("Music"); }

private:
    Journal& _journal;
};

class ServiceDebugger : public DebuggerOptions {
public:
    explicit ServiceDebugger(Journal& journal) : _journal(journal) {}
    // The haptics switch is read before the developer options start.
    void Initialize() override {
        // The debugger double also records whether haptics were ready when it started, so
        // "Haptics" before "Debugger" in the journal proves that order.
        _journal.push_back(HapticsSystem::IsInitialized() ? "Haptics" : "NoHaptics");
        _journal.push_back("Debugger");
    }

private:
    Journal& _journal;
};

class ServiceAnalytics : public AnalyticsSystem {
public:
    explicit ServiceAnalytics(Journal& journal) : _journal(journal) {}
    void RegisterEvents() override {
        // The flag is read before the base class runs, because the base call sets it.
        // "AnalyticsSkipped" means that a flag left from earlier was still set at this point.
        _journal.push_back(HasRegisteredEvents() ? "AnalyticsSkipped" : "Analytics");
        AnalyticsSystem::RegisterEvents();
    }

private:
    Journal& _journal;
};

class ServiceLeaderboard : public LeaderboardTimer {
public:
    explicit ServiceLeaderboard(Journal& journal) : _journal(journal) {}
    void Init() override { _journal.push_back("Leaderboard"); }

private:
    Journal& _journal;
};

// Boots the machine into the splash state with the service doubles wired in. The state it hands
// over to is a journal state, so reaching it shows up as "Game.Init".
class SplashStateTest : public AppWorld {
protected:
    SplashStateTest() {
        splash.GameState = &game;
        splash.BackgroundSounds = &music;
        splash.DebuggerOptions = &debugger;
        splash.AnalyticsSystem = &analytics;
        splash.LeaderboardTimer = &leaderboard;
        splash.IntroTutorialShown = &introTutorialShown;
        machine.BootState = &splash;
    }

    // A game scene of `steps` build steps, each noting the scene progress it ran at.
    void RegisterGameScene(int steps) {
        SceneDefinition scene;
        scene.Name = "Game";
        for (int i = 0; i < steps; ++i) {
            // The progress is noted while the step runs, so it counts the steps finished before
            // it: four steps see 0, 0.25, 0.5 and 0.75.
            scene.Steps.push_back(
                [this](engine::Node&) { progressAtSteps.push_back(Loading::SceneProgress()); });
        }
        SceneLoader::Register(SplashState::GAME_SCENE_BUILD_INDEX, std::move(scene));
    }

    // Declared before the services because they keep a reference to it.
    Journal journal;
    ServiceMusic music{journal};
    ServiceDebugger debugger{journal};
    ServiceAnalytics analytics{journal};
    ServiceLeaderboard leaderboard{journal};
    DBBool introTutorialShown{"IntroTutorialShown"};
    SplashState splash;
    JournalState game{"Game", journal};
    std::vector<float> progressAtSteps;
};

TEST_F(SplashStateTest, InitStartsTheServicesInTheirOrderAndRegistersAgainWithAClearedFlag) {
    RegisterGameScene(1);
    // A registration left from before must not keep the analytics from registering now.
    analytics.RegisterEvents();
    // Drops the entry of the registration just made. The "Analytics" expected below then shows
    // that the splash state cleared the flag before registering.
    journal.clear();
    StartMachine();
    EXPECT_EQ(journal, (Journal{"Music", "Haptics", "Debugger", "Analytics", "Leaderboard"}));
    EXPECT_EQ(SoundSettings::GetBackgroundSounds(), &music);
    // The splash state is now listening for the end of the loading screen.
    EXPECT_EQ(Loading::LoadingCompleted().Count(), 1u);
}

TEST_F(SplashStateTest, TickLoadsTheGameSceneOneStepAFrameAndMakesItActive) {
    RegisterGameScene(4);
    StartMachine();
    EXPECT_EQ(Loading::SceneProgress(), 0.f);
    Step(3);
    // Three frames have run three steps and the scene is not active yet; the fourth step brings
    // the progress to 1 and activates it.
    EXPECT_EQ(progressAtSteps, (std::vector<float>{0.f, 0.25f, 0.5f}));
    EXPECT_EQ(SceneLoader::ActiveScene(), nullptr);
    Step();
    EXPECT_EQ(Loading::SceneProgress(), 1.f);
    ASSERT_NE(SceneLoader::ActiveScene(), nullptr);
    EXPECT_EQ(SceneLoader::ActiveScene()->Name, "Game");
    // Loaded once: later passes do not load it again.
    Step(10);
    EXPECT_EQ(progressAtSteps.size(), 4u);
    EXPECT_EQ(world->Root().ChildCount(), 1u);
    // A loaded scene is not enough to move on. The state waits until the loading screen reports
    // that it has finished.
    EXPECT_EQ(Current(), "SplashState");
}

TEST_F(SplashStateTest, AnUnknownSceneIsLoggedAndCountsAsLoaded) {
    LogLines errors;
    // No scene is registered here. The progress must still reach 1, or whatever waits for it would
    // wait forever.
    StartMachine();
    Step();
    EXPECT_EQ(Loading::SceneProgress(), 1.f);
    EXPECT_TRUE(errors.Contains("No scene with build index 1"));
    Step(5);
    // Five more frames add no second message, so the load is not tried again.
    EXPECT_EQ(errors.Lines.size(), 1u);
}

struct HandOverCase {
    const char* Name;
    bool TutorialDone;
    int ExpectedTutorialIndex;
};

void PrintTo(const HandOverCase& c, std::ostream* out) {
    *out << c.Name;
}

class SplashHandOverTest : public SplashStateTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(SplashHandOverTest, ThePassAfterTheFadeArmsTheTutorialWhenNeverDoneAndEntersTheGame) {
    // Set before the machine starts, so the stored answer is in place whenever the state reads it.
    introTutorialShown.SetValue(GetParam().TutorialDone);
    RegisterGameScene(1);
    StartMachine();
    // Far more frames than the single build step needs, so the state is held back by the missing
    // signal and not by the load.
    Step(30);
    EXPECT_EQ(Current(), "SplashState");
    EXPECT_EQ(GameplayTutorial::Index(), 0);

    // Raised by hand in place of the loading screen. Raising it just sets the flag; the next pass
    // sets the tutorial index and asks for the game, and the pass after that enters it.
    Loading::LoadingCompleted().Invoke();
    EXPECT_TRUE(splash.IsLoadingCompleted());
    // Heard once: the handler is gone.
    EXPECT_EQ(Loading::LoadingCompleted().Count(), 0u);
    Step();
    EXPECT_EQ(GameplayTutorial::Index(), GetParam().ExpectedTutorialIndex);
    EXPECT_EQ(machine.NextState, &game);
    Step();
    EXPECT_EQ(Current(), "Game");
    EXPECT_EQ(journal.back(), "Game.Init");
}

// A player who never finished the tutorial gets index 1; one who did keeps index 0.
INSTANTIATE_TEST_SUITE_P(Tutorial, SplashHandOverTest,
                         ::testing::Values(HandOverCase{"NeverCompleted", false, 1},
                                           HandOverCase{"CompletedBefore", true, 0}),
                         [](const ::testing::TestParamInfo<HandOverCase>& param) {
                             return std::string(param.param.Name);
                         });

} // namespace
} // namespace tenfold::test
