/*
 * Drives the HUD's score display through the static gameplay events and reads back its texts and
 * the board animator's state. A merge event starts a count from the value shown to the record's
 * score, lasting 0.3 s for each merged block; a placed-tile event picks the highlight from the
 * record's streak and combo. The record has to be written before the event is raised, since the
 * display takes its new values from there.
 */
#include "UiTestSupport.h"

#include "engine/render/TextRenderer.h"
#include "game/presentation/GameplayProduction.h"
#include "game/ui/GameHudScore.h"
#include "game/ui/ScoreBoardAnimator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenfold::uitest {
namespace {

class GameHudScoreTest : public UiWorldTest {
protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        engine::Node& node = World().CreateNode("Score");
        // The node stays inactive while it is wired, so that enabling it at the end finds every
        // reference and the score of 120 in place.
        node.SetActive(false);
        _scoreText = &World().CreateNode("ScoreText", &node).AddComponent<engine::TextRenderer>();
        _comboText = &World().CreateNode("ComboText", &node).AddComponent<engine::TextRenderer>();
        _animator = &World().CreateNode("Board", &node).AddComponent<ScoreBoardAnimator>();
        _score = &node.AddComponent<GameHudScore>();
        _score->ScoreText = _scoreText;
        _score->ComboText = _comboText;
        _score->ScoreBoardAnimator = _animator;
        _score->GameStateInfo = &_record;
        _record.Score = 120;
        node.SetActive(true);
    }

    engine::TextRenderer* _scoreText = nullptr;
    engine::TextRenderer* _comboText = nullptr;
    ScoreBoardAnimator* _animator = nullptr;
    GameHudScore* _score = nullptr;
};

TEST_F(GameHudScoreTest, EnablingShowsTheScoreAndAMergeCountsUpOverItsBlocks) {
    EXPECT_EQ(_scoreText->Text, "120");
    _record.Score = 3000120;
    GameplayProduction::BlocksMergedEvent().Invoke(5); // 5 blocks at 0.3 s each
    // 5 blocks at 0.3 s make 1.5 s, which is 90 frames at 60 per second: after 89 the count is
    // still under way, and the next frame lands on the exact score.
    Step(89);
    EXPECT_GT(_score->ShownScore(), 120);
    EXPECT_LT(_score->ShownScore(), 3000120);
    Step();
    EXPECT_EQ(_score->ShownScore(), 3000120);
    EXPECT_EQ(_scoreText->Text, "3M");
}

TEST_F(GameHudScoreTest, ANewMergeCountsOnFromTheValueShown) {
    _record.Score = 1120;
    GameplayProduction::BlocksMergedEvent().Invoke(5);
    // A third of the 90 frames, so the second merge interrupts a count that is well under way.
    Step(30);
    const int shown = _score->ShownScore();
    ASSERT_GT(shown, 120);
    ASSERT_LT(shown, 1120);

    _record.Score = 2120;
    GameplayProduction::BlocksMergedEvent().Invoke(1);
    Step();
    EXPECT_GE(_score->ShownScore(), shown);
    EXPECT_LT(_score->ShownScore(), 2120);
    // One block takes 18 frames; one has already run, and these 17 complete it.
    Step(17);
    EXPECT_EQ(_score->ShownScore(), 2120);
    EXPECT_EQ(_scoreText->Text, "2120");
}

TEST_F(GameHudScoreTest, DisabledItNoLongerListens) {
    _score->GetNode().SetActive(false);
    _record.Score = 500;
    GameplayProduction::BlocksMergedEvent().Invoke(1);
    GameplayProduction::TilePlacedEvent().Invoke(3);
    // Longer than the 0.3 s a one-block count would take, so a listener still attached would have
    // moved the score by now.
    Step(30);
    EXPECT_EQ(_score->ShownScore(), 120);
    EXPECT_EQ(_animator->State(), "");
}

TEST_F(GameHudScoreTest, ComboHighlightFollowsThePlacedCombos) {
    struct Placed {
        int Streak;
        int Combo;
        const char* State;
        const char* ComboText;
    };
    // The order matters, as each row is judged against the combo shown before it. Going from 0 to
    // 2 or from 2 to 3 is a new combo; 2 after 2 leaves the choice to the streak. Dropping to 0
    // ends the highlight but leaves the last text standing.
    const std::vector<Placed> steps = {
        {3, 0, "", ""}, // no combo yet: nothing plays
        {3, 2, ScoreBoardAnimator::HIGHLIGHT_COMBO, "Combo x2"},
        {2, 2, ScoreBoardAnimator::HIGHLIGHT_SLOW, "Combo x2"},  // same combo: only the streak look
        {1, 3, ScoreBoardAnimator::HIGHLIGHT_COMBO, "Combo x3"}, // the combo look wins over the streak's
        {3, 0, ScoreBoardAnimator::HIGHLIGHT_END, "Combo x3"},
        {3, -1, ScoreBoardAnimator::HIGHLIGHT_END, "Combo x3"}, // already ended
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        _record.Streak = steps[i].Streak;
        _record.CurrentCombo = steps[i].Combo;
        GameplayProduction::TilePlacedEvent().Invoke(steps[i].Combo);
        EXPECT_EQ(_animator->State(), steps[i].State);
        EXPECT_EQ(_comboText->Text, steps[i].ComboText);
    }
    // The last row passed -1, and the display still holds 0: a negative combo counts as none.
    EXPECT_EQ(_score->ShownCombo(), 0);
}

} // namespace
} // namespace tenfold::uitest
