// The main menu screen and its strip of level numbers around the stored level.
#include "game/ui/MainMenuView.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/app/AppTestSupport.h"
#include "game/ui/IMainMenuView.h"
#include "game/ui/MainMenuLevels.h"
#include "game/ui/ScreenTemplates.h"
#include "game/variables/DBInt.h"

#include "support/FeedbackRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tenfold::test {
namespace {

// Stands in for the menu's listener and counts the calls, so a test can tell one request to play
// from none or two.
class PlayCounter : public IMainMenuView {
public:
    int Calls = 0;
    void Play() override { ++Calls; }
};

class MainMenuViewTest : public ::testing::Test {
protected:
    // Opens the menu on a given level. The level is stored before the template is instantiated,
    // because the view shows it as soon as it opens. Call this before Strip(), which reads the
    // levels pointer set here.
    MainMenuView& Open(int level) {
        gameLevel.SetValue(level);
        ScreenDependencies dependencies;
        dependencies.GameLevel = &gameLevel;
        engine::Node& node =
            engine::Instantiate(ScreenTemplates::MakeMainMenuViewTemplate(dependencies), world.Root());
        MainMenuView* view = node.GetComponent<MainMenuView>();
        view->Listener = &play;
        levels = node.GetComponentInChildren<MainMenuLevels>();
        return *view;
    }

    // What each entry of the strip shows; "-" for a hidden one.
    std::vector<std::string> Strip() const {
        std::vector<std::string> shown;
        for (const engine::TextRenderer* text : levels->LevelNumberTexts) {
            // An entry is hidden through the text's parent node, so the parent's own flag decides.
            // Text left behind in a hidden entry is not compared.
            shown.push_back(text->GetNode().Parent()->ActiveSelf() ? text->Text : "-");
        }
        return shown;
    }

    InteractionLog interactions;
    engine::World world;
    // The runner and the recorder are built on the world above, so they are declared after it and
    // destroyed before it.
    engine::HeadlessRunner runner{world};
    harness::FeedbackRecorder feedback{world};
    DBInt gameLevel{"GameLevel", 1};
    PlayCounter play;
    MainMenuLevels* levels = nullptr;
};

struct StripCase {
    int Level;
    const char* LevelText;
    std::vector<std::string> Strip;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print a failing case
// by its level instead of as raw bytes.
void PrintTo(const StripCase& c, std::ostream* out) {
    *out << "level " << c.Level;
}

class MainMenuStripTest : public MainMenuViewTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(MainMenuStripTest, ShowsTheLevelAndTheStripFromThePreviousLevelOn) {
    MainMenuView& view = Open(GetParam().Level);
    EXPECT_EQ(view.LevelText->Text, GetParam().LevelText);
    EXPECT_EQ(Strip(), GetParam().Strip);
}

// The strip has five entries starting at the level minus one. Level 7 gives 6 to 10, while level 1
// starts at 0, which is hidden. At the largest level the last three numbers no longer fit in 32
// bits, and at the smallest all five are below 1.
INSTANTIATE_TEST_SUITE_P(Levels, MainMenuStripTest,
                         ::testing::Values(StripCase{1, "LEVEL 1", {"-", "1", "2", "3", "4"}},
                                           StripCase{7, "LEVEL 7", {"6", "7", "8", "9", "10"}},
                                           // The ends of the integer range must not overflow the strip.
                                           StripCase{std::numeric_limits<int32_t>::max(),
                                                     "LEVEL 2147483647",
                                                     {"2147483646", "2147483647", "2147483648", "2147483649",
                                                      "2147483650"}},
                                           StripCase{std::numeric_limits<int32_t>::min(),
                                                     "LEVEL -2147483648",
                                                     {"-", "-", "-", "-", "-"}}),
                         [](const ::testing::TestParamInfo<StripCase>& param) {
                             // GoogleTest does not accept a minus sign in a test name, so
                             // -2147483648 becomes LevelMinus2147483648, while 7 becomes Level7.
                             const std::string level = std::to_string(param.param.Level);
                             return level[0] == '-' ? "LevelMinus" + level.substr(1) : "Level" + level;
                         });

TEST_F(MainMenuViewTest, OpensWithOneReportAndPlayAsksTheListener) {
    MainMenuView& view = Open(3);
    ASSERT_EQ(interactions.Entries.size(), 1u);
    EXPECT_EQ(interactions.Entries[0], (InteractionLog::Entry{"main_menu", "open", "main_menu", "popup"}));
    const engine::Vec3 at = view.PlayButton->GetNode().WorldPosition();
    // Down and up are queued in separate frames, so the button meets them as two events. The
    // counts are read after the release.
    world.QueuePointer({engine::PointerPhase::Down, {at.x, at.y}});
    runner.Step();
    world.QueuePointer({engine::PointerPhase::Up, {at.x, at.y}});
    runner.Step();
    EXPECT_EQ(play.Calls, 1);
    EXPECT_EQ(feedback.MedCount(), 1);
    EXPECT_EQ(feedback.Sounds(), std::vector<std::string>{"ButtonClick@0.70"});
    // Comparing the whole list also shows that the press added exactly one report after the
    // opening one.
    EXPECT_EQ(interactions.Actions(), (std::vector<std::string>{"open", "button_press"}));
}

} // namespace
} // namespace tenfold::test
