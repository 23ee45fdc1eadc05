// The main menu state: its screen with this state as listener, the menu music, play through the machine,
// and the screen taken down only when the next state is entered.
#include "game/app/MainMenuState.h"

#include "game/app/AppTestSupport.h"
#include "game/sounds/BackgroundSounds.h"
#include "game/ui/MainMenuView.h"

#include <gtest/gtest.h>

namespace tenfold::test {
namespace {

class CountingMusic : public BackgroundSounds {
public:
    int MainMenu = 0;
    void PlayMainMenuSound() override { ++MainMenu; }
};

class MainMenuStateTest : public AppWorld {
protected:
    MainMenuStateTest() {
        menuTemplate = {"MainMenuView", [](engine::Node& node) { node.AddComponent<MainMenuView>(); }};
        menu.GameState = &game;
        menu.MainMenuViewTemplate = &menuTemplate;
        menu.BackgroundSounds = &music;
        machine.BootState = &level;
    }

    Journal journal;
    JournalState level{"Level", journal};
    JournalState after{"After", journal};
    GameState game;
    CountingMusic music;
    engine::ObjectTemplate menuTemplate;
    MainMenuState menu;
};

TEST_F(MainMenuStateTest, ShowsTheMenuAfterTheLevelIsLeftAndPlayAsksForTheGame) {
    StartMachine();
    journal.clear();
    machine.ChangeState(machine.CurrentState, &menu);
    Step();
    EXPECT_EQ(journal, Journal{"Level.Exit"});
    MainMenuView* view = menu.CurrentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Listener, &menu);
    EXPECT_EQ(music.MainMenu, 1);

    view->Play();
    EXPECT_EQ(machine.NextState, &game);
    // The menu stays until the next state is entered.
    EXPECT_EQ(menu.CurrentView(), view);

    const engine::WeakRef<MainMenuView> made(view);
    machine.NextState = &after;
    Step();
    EXPECT_EQ(menu.CurrentView(), nullptr);
    EXPECT_FALSE(made.IsAlive());
    EXPECT_EQ(Current(), "After");
}

} // namespace
} // namespace tenfold::test
