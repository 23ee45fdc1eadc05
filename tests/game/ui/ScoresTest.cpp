/*
 * Tests how scores are shortened to text and how the score panel counts up and celebrates a new
 * best. The fixture builds the panel by hand on an inactive node and points it at the shared
 * record. A test changes the record, activates the node or calls RefreshScores, then steps frames
 * and reads the texts, the particle and the record's flags.
 */
#include "UiTestSupport.h"

#include "engine/render/TextRenderer.h"
#include "game/ui/Scores.h"
#include "game/variables/DBInt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tenfold::uitest {
namespace {

TEST(ScoresCheckForScore, CompactTextOfEveryRange) {
    struct Case {
        int64_t Score;
        const char* Text;
    };
    // Below 10000 the score is written out. From there K keeps up to one decimal and from a
    // million M keeps up to two, without trailing zeros. So 15050 is 150.5 tenths of a thousand,
    // which goes to the even 150 and gives 15K, while 15150 goes from 151.5 to 152 and gives
    // 15.2K. The unit is chosen before rounding, so 999950 becomes 1000K and not 1M.
    const Case cases[] = {
        {-25, "-25"},
        {0, "0"},
        {7, "7"},
        {9999, "9999"},
        {10000, "10K"},
        {12345, "12.3K"},
        // Halves go to the even digit of the scaled value.
        {15050, "15K"},
        {15150, "15.2K"},
        {10050, "10K"},
        {10150, "10.2K"},
        {15051, "15.1K"},
        {999949, "999.9K"},
        {999950, "1000K"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {1500000, "1.5M"},
        {1005000, "1M"},
        {1015000, "1.02M"},
        {1050000, "1.05M"},
        {1005001, "1.01M"},
        {2147483647, "2147.48M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scores::CheckForScore(c.Score), c.Text) << "score " << c.Score;
    }
}

class ScoresTest : public UiWorldTest {
protected:
    void SetUp() override {
        UiWorldTest::SetUp();
        _record.LifetimeHighestScore = &_best;
        engine::Node& node = World().CreateNode("Scores");
        // The node stays inactive until Show(), so the component has all its fields before it
        // first becomes active.
        node.SetActive(false);
        _score = &World().CreateNode("Score", &node).AddComponent<engine::TextRenderer>();
        _high = &World().CreateNode("HighScore", &node).AddComponent<engine::TextRenderer>();
        _particle = &World().CreateNode("Particle", &node);
        _particle->SetActive(false);
        _scores = &node.AddComponent<Scores>();
        _scores->GameStateInfo = &_record;
        _scores->Score = _score;
        _scores->HighScore = _high;
        _scores->HighScoreParticle = _particle;
        _scores->ShowHighScoreAffirmation = [this] { ++_affirmations; };
    }
    void Show() { _scores->GetNode().SetActive(true); }

    DBInt _best{"TestLifetimeHighestScore"};
    engine::TextRenderer* _score = nullptr;
    engine::TextRenderer* _high = nullptr;
    engine::Node* _particle = nullptr;
    Scores* _scores = nullptr;
    int _affirmations = 0;
};

TEST_F(ScoresTest, NoBestShowsADashAndTheScoreCountsUpInHalfASecond) {
    _record.Score = 1234;
    Show();
    Step();
    EXPECT_EQ(_high->Text, "-");
    EXPECT_EQ(_score->Text, "1234");

    _record.Score = 20000;
    _scores->RefreshScores();
    // Half a second is 30 frames here: after 29 the count is still short of 20000, and the next
    // frame must land on it exactly.
    Step(29);
    EXPECT_LT(_scores->ShownScore(), 20000);
    Step();
    EXPECT_EQ(_scores->ShownScore(), 20000);
    EXPECT_EQ(_score->Text, "20K");
}

TEST_F(ScoresTest, TheBestCountsUpToTheLifetimeBest) {
    _best.SetValue(15000);
    Show();
    Step();
    EXPECT_EQ(_high->Text, "15K");
    _best.SetValue(25550);
    _scores->RefreshScores();
    Step(30);
    // 25550 is 255.5 tenths of a thousand, and the half goes to the even 256.
    EXPECT_EQ(_high->Text, "25.6K");
}

TEST_F(ScoresTest, NewBestCelebratesOnceOutsideTheTutorialAndCombos) {
    struct Case {
        const char* Name;
        bool CanPlay;
        int TutorialIndex;
        int Combo;
        bool Particle;
        int Affirmations;
        bool CanPlayAfter;
        bool HasNewAfter;
    };
    // A combo lets the particle play but holds back the affirmation and keeps HasSetNewHighScore.
    // The tutorial holds back both and leaves both flags as they were, so the celebration is still
    // due.
    const Case cases[] = {
        {"plain new best", true, 0, -1, true, 1, false, false},
        {"during a combo", true, 0, 2, true, 0, false, true},
        {"during the tutorial", true, 1, -1, false, 0, true, true},
        {"nothing to celebrate", false, 0, -1, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // An earlier case may have left the particle on, which would hide that this one did not
        // start it.
        _particle->SetActive(false);
        _affirmations = 0;
        _record.CanPlayHighScoreProduction = c.CanPlay;
        _record.HasSetNewHighScore = true;
        _record.CurrentCombo = c.Combo;
        GameplayTutorial::SetIndex(c.TutorialIndex);
        _scores->RefreshScores();
        EXPECT_EQ(_particle->ActiveSelf(), c.Particle);
        EXPECT_EQ(_affirmations, c.Affirmations);
        EXPECT_EQ(_record.CanPlayHighScoreProduction, c.CanPlayAfter);
        EXPECT_EQ(_record.HasSetNewHighScore, c.HasNewAfter);
        _scores->RefreshScores(); // a second refresh celebrates nothing more
        EXPECT_EQ(_affirmations, c.Affirmations);
    }
}

} // namespace
} // namespace tenfold::uitest
