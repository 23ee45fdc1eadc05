/*
 * Starts praise words through ScoreAffirmations::Create, steps a simulated world frame by frame,
 * and checks which instances show, what they read and which sounds were asked for. Configs, sound
 * recorder, score record and runner come from the inherited fixture, and the tests change them
 * before calling Create. A word passes through an optional delay, growth, a hold and a fade, then
 * goes idle in a pool from which later calls draw. A pending high score is celebrated when the
 * word ends, or inside Create if the score earns no word.
 */
#include "game/presentation/affirmations/ScoreAffirmations.h"
#include "AffirmationsTestSupport.h"
#include "engine/render/TextRenderer.h"
#include "game/presentation/affirmations/HighScoreAffirmation.h"

#include <gtest/gtest.h>

#include <string>

namespace tenfold {
namespace {

class ScoreAffirmationsTest : public affirmtest::AffirmationsTest {
protected:
    // Gives the first showing instance, or null when none shows. Tests keep the pointer after the
    // word has gone, which works because a finished word is deactivated and not destroyed.
    ScoreAffirmations* Shown() {
        const auto showing = Showing<ScoreAffirmations>();
        return showing.empty() ? nullptr : showing.front();
    }
    // A word without a star node counts as having its stars off, so a missing node fails the
    // positive check instead of crashing.
    static bool StarsOn(const ScoreAffirmations& affirmation) {
        return affirmation.StarParticles != nullptr && affirmation.StarParticles->ActiveSelf();
    }
};

TEST_F(ScoreAffirmationsTest, TheWordComesFromTheLastRowTheMoveReaches) {
    struct Case {
        int Score; // blocks merged into the last one
        const char* Text;
        int Row;
    };
    // The shipped table: chains of three and four blocks (2 and 3 merged) get nothing.
    const Case cases[] = {
        {0, "", -1},
        {2, "", -1},
        {3, "", -1},
        {4, "Nice!", 0},
        {5, "Great!", 1},
        {6, "Great!", 1},
        {7, "Awesome!", 2},
        {8, "Awesome!", 2},
        {9, "Amazing!", 3},
        {11, "Amazing!", 3},
        {12, "Unbelievable!", 4},
        {19, "Unbelievable!", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.Score));
        // Sounds pile up across cases, so they are cleared here to let the exact comparison below
        // see this case alone.
        sounds.Played.clear();
        ScoreAffirmations::Create({0.f, 0.f, 10.f}, c.Score, false);
        // Text stays at alpha 0 until its scale starts, so one frame must pass before the tint,
        // stars and sound can be checked.
        runner.Step();
        ScoreAffirmations* shown = Shown();
        if (c.Row < 0) {
            EXPECT_EQ(shown, nullptr);
            EXPECT_TRUE(sounds.Played.empty());
            continue;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Text->Text, c.Text);
        EXPECT_EQ(shown->Text->Tint.a, 1.f);
        EXPECT_TRUE(StarsOn(*shown));
        EXPECT_EQ(sounds.Played, std::vector<std::string>{"lines " + std::to_string(c.Row)});
        // Two seconds outlast the 1.2 s word. Without this wait Shown() could return the previous
        // case's instance.
        runner.RunFor(2.0);
    }
}

TEST_F(ScoreAffirmationsTest, ItGrowsStaysAndFadesInOnePointTwoSecondsWhereTheBoundsAllow) {
    scoreConfig.Offset = {0.f, 0.5f, 0.f};
    scoreConfig.StartScale = 0.5f;
    scoreConfig.EndScale = 1.f;
    scoreConfig.ScaleEnterEase = engine::Ease::Linear;
    // Both x and y lie outside the bounds. Each is clamped first and the offset added afterwards,
    // which is why y ends at MinBounds.y + 0.5, above the bound itself.
    ScoreAffirmations::Create({9.f, -9.f, 0.f}, 6, false);
    ScoreAffirmations* shown = Shown();
    ASSERT_NE(shown, nullptr);
    const engine::Vec3 at = shown->GetNode().WorldPosition();
    EXPECT_FLOAT_EQ(at.x, scoreConfig.MaxBounds.x);
    EXPECT_FLOAT_EQ(at.y, scoreConfig.MinBounds.y + 0.5f);
    EXPECT_FLOAT_EQ(at.z, 10.f);
    EXPECT_FLOAT_EQ(shown->GetNode().LocalScale.x, 0.5f);
    EXPECT_EQ(shown->Text->Tint.a, 0.f) << "hidden until its scale starts";

    // Half of the 0.3 s growth with linear easing gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
    runner.Steps(Frames(0.15));
    EXPECT_NEAR(shown->GetNode().LocalScale.x, 0.75f, 1e-3f);
    // Subtracting the frames already run keeps the count tied to the start of the word, so this
    // lands at 0.9 s in total, the end of the hold.
    runner.Steps(Frames(0.3 + 0.6) - Frames(0.15));
    EXPECT_FLOAT_EQ(shown->GetNode().LocalScale.x, 1.f);
    EXPECT_EQ(shown->Text->Tint.a, 1.f);
    runner.Steps(Frames(1.2) - Frames(0.9) - 1);
    EXPECT_TRUE(shown->GetNode().ActiveSelf());
    runner.Step();
    EXPECT_FALSE(shown->GetNode().ActiveSelf()) << "0.3 + 0.6 + 0.3 s without a delay";
    EXPECT_FALSE(StarsOn(*shown));
}

TEST_F(ScoreAffirmationsTest, ADelayHoldsTheWordBackByTheStartDelay) {
    ScoreAffirmations::Create({}, 6, true);
    ScoreAffirmations* shown = Shown();
    ASSERT_NE(shown, nullptr);
    // Stops one frame short of the delay, so the next step pins the exact frame on which the word
    // and its sound begin.
    runner.Steps(Frames(scoreConfig.StartDelay) - 1);
    EXPECT_EQ(shown->Text->Tint.a, 0.f);
    EXPECT_TRUE(sounds.Played.empty());
    runner.Step();
    EXPECT_EQ(shown->Text->Tint.a, 1.f);
    // The 1.2 s lifetime counts from the end of the delay, not from the call to Create.
    runner.Steps(Frames(scoreConfig.StartDelay + 1.2) - Frames(scoreConfig.StartDelay) - 1);
    EXPECT_TRUE(shown->GetNode().ActiveSelf());
    runner.Step();
    EXPECT_FALSE(shown->GetNode().ActiveSelf());
}

TEST_F(ScoreAffirmationsTest, TwoQuickMergesTakeTwoInstancesAndBothGoBackToThePool) {
    ScoreAffirmations::Create({}, 6, false);
    runner.Step();
    ScoreAffirmations::Create({}, 9, false);
    runner.Step();
    const auto showing = Showing<ScoreAffirmations>();
    ASSERT_EQ(showing.size(), 2u);
    EXPECT_NE(showing[0], showing[1]);
    EXPECT_EQ(showing[0]->GetNode().Parent()->Name, ScoreAffirmations::CONTAINER_NAME);
    EXPECT_EQ(showing[0]->GetNode().Parent(), showing[1]->GetNode().Parent());

    // The second word started a frame after the first, so 1.3 s covers both lifetimes of 1.2 s.
    runner.RunFor(1.3);
    EXPECT_TRUE(Showing<ScoreAffirmations>().empty());
    // Both are idle in the pool: two more showings make nothing new.
    ScoreAffirmations::Create({}, 6, false);
    ScoreAffirmations::Create({}, 7, false);
    // All counts idle instances as well as showing ones, so a total of 2 proves that both were
    // reused.
    EXPECT_EQ(All<ScoreAffirmations>().size(), 2u);
    EXPECT_EQ(Showing<ScoreAffirmations>().size(), 2u);
}

TEST_F(ScoreAffirmationsTest, ADueNewBestIsCelebratedWhenTheWordEndsOrAtOnceWithoutAWord) {
    struct Case {
        const char* Name;
        int Score;
        int Combo;
        bool Celebrated;
        double After; // seconds until the celebration
    };
    const Case cases[] = {
        {"after the word", 6, 2, true, 1.2},
        {"no word: at once", 1, 2, true, 0.0},
        {"not during a combo", 6, 0, false, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A celebration clears the pending flag, so each case sets the whole record again before
        // it starts.
        record.Score = 500;
        best.SetValue(500);
        record.CurrentCombo = c.Combo;
        record.HasSetNewHighScore = true;
        sounds.Played.clear();
        ScoreAffirmations::Create({}, c.Score, false);
        // With After at 0 no frame is stepped, so the celebration must already have happened
        // inside Create.
        if (c.After > 0.0) {
            runner.Steps(Frames(c.After) - 1);
            EXPECT_EQ(Count("new high score"), 0);
            runner.Step();
        }
        EXPECT_EQ(Count("new high score"), c.Celebrated ? 1 : 0);
        // Celebrating uses up the flag. When the celebration is held back, the flag stays set.
        EXPECT_EQ(record.HasSetNewHighScore, !c.Celebrated);
        EXPECT_EQ(Showing<HighScoreAffirmation>().size(), c.Celebrated ? 1u : 0u);
        runner.RunFor(HighScoreAffirmation::DEFAULT_WAIT_VALUE + 0.1);
        EXPECT_TRUE(All<HighScoreAffirmation>().empty()) << "destroyed after its wait";
    }
}

} // namespace
} // namespace tenfold
