// The level-end screen: which panel a run gets, the name it reports under, the best score at once and the
// run's score counting up, and the restart button.
#include "game/ui/LevelEndView.h"

#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/app/AppTestSupport.h"
#include "game/gameplay/GameStateInfo.h"
#include "game/sounds/LevelEndSounds.h"
#include "game/ui/ILevelEndView.h"
#include "game/ui/LevelEndScore.h"
#include "game/ui/Scores.h"
#include "game/ui/ScreenTemplates.h"
#include "game/variables/DBInt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tenfold::test {
namespace {

class RestartCounter : public ILevelEndView {
public:
    int Calls = 0;
    void Restart() override { ++Calls; }
};

class ClickCounter : public LevelEndSounds {
public:
    int Clicks = 0;
    void PlayButtonClickSound() override { ++Clicks; }
};

class LevelEndViewTest : public ::testing::Test {
protected:
    // The record reads the best score through this pointer, so setting highest in Open is enough
    // to change what the screen sees.
    LevelEndViewTest() { record.LifetimeHighestScore = &highest; }

    // Writes the run's result before instantiating, because the panel is chosen and the opening is
    // reported during that call; values changed later would miss both. The view belongs to the
    // world, and each call adds another screen and another "open" entry, so tests here call it
    // once.
    LevelEndView& Open(int score, int best, bool newBest) {
        record.Score = score;
        highest.SetValue(best);
        record.HasSetNewHighScore = newBest;
        ScreenDependencies dependencies;
        dependencies.GameStateInfo = &record;
        dependencies.LevelEndSounds = &sounds;
        dependencies.GameLevel = &level;
        engine::Node& node =
            engine::Instantiate(ScreenTemplates::MakeLevelEndViewTemplate(dependencies), world.Root());
        LevelEndView* view = node.GetComponent<LevelEndView>();
        view->Listener = &restart;
        return *view;
    }

    InteractionLog interactions;
    engine::World world;
    engine::HeadlessRunner runner{world};
    DBInt highest{"LifetimeHighestScore"};
    DBInt level{"GameLevel", 4};
    GameStateInfo record;
    ClickCounter sounds;
    RestartCounter restart;
};

// Score, Best and NewBest describe the run; BestPanel, ReportedAs and BestText are what the screen
// must make of it.
struct PanelCase {
    const char* Name;
    int Score;
    int Best;
    bool NewBest;
    bool BestPanel;
    const char* ReportedAs;
    const char* BestText;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const PanelCase& c, std::ostream* out) {
    *out << c.Name;
}

class LevelEndPanelTest : public LevelEndViewTest, public ::testing::WithParamInterface<PanelCase> {};

// Checks that the panel and the report name follow different facts. A run of 1500 against a best
// of 1500 gets the best panel whether or not the record flag is set, but reports as
// "level_end_best_score" only with the flag. A run of 300 against 1234567 gets the plain panel,
// with the best shortened to "1.23M".
TEST_P(LevelEndPanelTest, ShowsOnePanelWithTheBestAtOnceAndReportsUnderItsName) {
    const PanelCase& param = GetParam();
    LevelEndView& view = Open(param.Score, param.Best, param.NewBest);
    LevelEndScore& shown = param.BestPanel ? *view.HighScores : *view.Scores;
    LevelEndScore& hidden = param.BestPanel ? *view.Scores : *view.HighScores;
    EXPECT_TRUE(shown.GetNode().ActiveSelf());
    EXPECT_FALSE(hidden.GetNode().ActiveSelf());
    EXPECT_EQ(shown.StoredScore(), param.Score);
    EXPECT_EQ(shown.StoredHighScore(), param.Best);
    EXPECT_EQ(shown.HighScore->Text, std::string("<size=60>Best Score</size>\n") + param.BestText);
    // The particle node is optional on a panel; where there is one, it is active only for a score
    // equal to the best.
    if (shown.HighScoreParticle != nullptr) {
        EXPECT_EQ(shown.HighScoreParticle->ActiveSelf(), param.Score == param.Best);
    }
    EXPECT_EQ(view.GetUIName(), param.ReportedAs);
    // Whichever panel shows, the card names the level that was played.
    ASSERT_NE(view.LevelText, nullptr);
    EXPECT_EQ(view.LevelText->Text, "Level 4");
    ASSERT_EQ(interactions.Entries.size(), 1u);
    EXPECT_EQ(interactions.Entries[0],
              (InteractionLog::Entry{param.ReportedAs, "open", param.ReportedAs, "popup"}));
}

// The last argument names each test after its case, so the names must be unique and free of spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Runs, LevelEndPanelTest,
    ::testing::Values(PanelCase{"NewBest", 1500, 1500, true, true, "level_end_best_score", "1500"},
                      // Equal to a best set in an earlier run: the best panel, under the plain name.
                      PanelCase{"EqualsAnOldBest", 1500, 1500, false, true, "level_end", "1500"},
                      PanelCase{"BelowTheBest", 300, 1234567, false, false, "level_end", "1.23M"}),
    [](const ::testing::TestParamInfo<PanelCase>& param) { return std::string(param.param.Name); });

TEST_F(LevelEndViewTest, TheScoreCountsUpFromZeroInTwoSeconds) {
    LevelEndView& view = Open(12345, 99999, false);
    engine::TextRenderer& score = *view.Scores->Score;
    // Checked before any frame runs: the count shows 0 as soon as the screen opens, while the best
    // score is complete from the start.
    EXPECT_EQ(score.Text, "<size=80>Score</size>\n0");
    // A quarter second is 0.125 of the two seconds. The usual out-expo curve, 1 - 2^(-10t), gives
    // about 0.58 there, so roughly 7150 of 12345, above the half of 6172 tested below.
    runner.RunFor(0.25);
    // Out-expo: most of the way early, not there yet.
    EXPECT_GT(view.Scores->ShownScore(), 12345 / 2);
    EXPECT_LT(view.Scores->ShownScore(), 12345);
    EXPECT_EQ(score.Text,
              "<size=80>Score</size>\n" + tenfold::Scores::CheckForScore(view.Scores->ShownScore()));
    // Completes the two seconds, 0.25 + 1.75; the final 12345 is then shown in short form as
    // 12.3K.
    runner.RunFor(1.75);
    EXPECT_EQ(score.Text, "<size=80>Score</size>\n12.3K");
}

TEST_F(LevelEndViewTest, RestartAsksTheListenerWithTheClickAndTheReport) {
    LevelEndView& view = Open(100, 500, false);
    // The press and the release go in separate frames, so the button sees a full click.
    const engine::Vec3 at = view.RestartButton->GetNode().WorldPosition();
    world.QueuePointer({engine::PointerPhase::Down, {at.x, at.y}});
    runner.Step();
    world.QueuePointer({engine::PointerPhase::Up, {at.x, at.y}});
    runner.Step();
    // One click must reach the listener, the sound and the report once each; the listener works
    // although Open set it after the screen had opened.
    EXPECT_EQ(restart.Calls, 1);
    EXPECT_EQ(sounds.Clicks, 1);
    EXPECT_EQ(interactions.Actions(), (std::vector<std::string>{"open", "button_press"}));
}

// Score is left unset, so the panel has nowhere to show a count. The best must still be written,
// and ShownScore stays 0 even after the full two seconds, which shows that no count runs unseen.
TEST(LevelEndScoreTest, WithoutAScoreTextOnlyTheBestIsShown) {
    engine::World world;
    engine::HeadlessRunner runner(world);
    engine::Node& node = world.CreateNode("Panel");
    auto& panel = node.AddComponent<LevelEndScore>();
    // The text is attached before Initialize, which is the call that fills it in.
    panel.HighScore = &world.CreateNode("Best", &node).AddComponent<engine::TextRenderer>();
    panel.Initialize(10, 10);
    runner.RunFor(2.0);
    EXPECT_EQ(panel.HighScore->Text, "<size=60>Best Score</size>\n10");
    EXPECT_EQ(panel.ShownScore(), 0);
}

} // namespace
} // namespace tenfold::test
