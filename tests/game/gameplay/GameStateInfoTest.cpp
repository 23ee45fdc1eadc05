/*
 * Tests the record of a running level: score and best score, merged numbers and the win, revives,
 * and the lifetime totals kept beyond a level. The fixture points the record at persisted
 * variables over an in-memory store, so a test can read a result both from the variable and from
 * the stored key. Init comes first where a test needs a fresh level, since it clears the level's
 * counters and adds a play. The last test leaves most variables unwired to show that the record
 * still plays on.
 */
#include "game/gameplay/GameStateInfo.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/variables/DBInt.h"
#include "game/variables/DBManager.h"
#include "game/variables/Database.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tenfold {
namespace {

// A record wired to persisted variables over an in-memory store, as the composition root wires it.
class GameStateInfoTest : public ::testing::Test {
protected:
    // The database is set before any variable is written, so that the values land in this test's
    // own store. The record only holds pointers; the variables belong to the fixture.
    void SetUp() override {
        DBManager::SetDatabase(&Db);
        Info.MinimumAttemptsForRevive = &MinimumAttempts;
        Info.MinimumScoreForRevive = &MinimumScore;
        Info.LifetimePlays = &Plays;
        Info.LifetimePiecePlaced = &PiecePlaced;
        Info.LifetimeLinesCleared = &LinesCleared;
        Info.LifetimeBestScoreBeatCount = &BestBeats;
        Info.LifetimeHighestCombo = &HighestCombo;
        Info.LifetimeHighestScore = &Best;
    }

    // Declared before Db, which keeps its address: members are built in this order and destroyed
    // in reverse, so the store outlives the database.
    engine::Prefs Prefs;
    Database Db{&Prefs};
    DBInt MinimumAttempts{"t.minimumAttemptsForRevive"};
    DBInt MinimumScore{"t.minimumScoreForRevive"};
    DBInt Plays{"t.lifetimePlays"};
    DBInt PiecePlaced{"t.lifetimePiecePlaced"};
    DBInt LinesCleared{"t.lifetimeLinesCleared"};
    DBInt BestBeats{"t.lifetimeBestScoreBeatCount"};
    DBInt HighestCombo{"t.lifetimeHighestCombo"};
    DBInt Best{"t.lifetimeHighestScore"};
    GameStateInfo Info;
};

struct ScoreCase {
    const char* name;
    int32_t best;
    int32_t scoreBefore;
    int32_t add;
    int32_t score;
    int32_t bestAfter;
    bool bestWritten;
    int32_t beatsAdded;
    bool celebrated;
};

TEST_F(GameStateInfoTest, AddScoreKeepsTheBestScore) {
    // A beat counts when the score was below the best and now reaches it: 90 + 10 against 100
    // counts, 100 + 10 does not, as it started at the best. In a first game the best is 0, so the
    // score is never below it. The best is written whenever the score is at or above it, even when
    // the value stays the same.
    const ScoreCase cases[] = {
        {"staying below the best", 100, 50, 40, 90, 100, false, 0, false},
        {"reaching the best exactly", 100, 90, 10, 100, 100, true, 1, true},
        {"passing the best", 100, 90, 30, 120, 120, true, 1, true},
        {"from zero past the best at once", 50, 0, 60, 60, 60, true, 1, true},
        {"more points once at the best", 100, 100, 10, 110, 110, true, 0, false},
        {"no points at the best", 100, 100, 0, 100, 100, true, 0, false},
        {"first game ever", 0, 0, 10, 10, 10, true, 0, false},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        Best.SetValue(c.best);
        BestBeats.SetValue(5);
        // Setting the best also stores it, so the key is removed to let HasKey show whether
        // AddScore wrote it again.
        Prefs.DeleteKey(Best.Key);
        Info.Score = c.scoreBefore;
        Info.CanPlayHighScoreProduction = false;
        Info.HasSetNewHighScore = false;

        Info.AddScore(c.add);

        EXPECT_EQ(Info.Score, c.score);
        EXPECT_EQ(Best.Value, c.bestAfter);
        // Fatal, because reading a missing key further down would give a misleading value.
        ASSERT_EQ(Prefs.HasKey(Best.Key), c.bestWritten);
        if (c.bestWritten) {
            EXPECT_EQ(Prefs.GetInt(Best.Key), c.bestAfter);
        }
        EXPECT_EQ(Prefs.GetInt(BestBeats.Key), 5 + c.beatsAdded);
        EXPECT_EQ(Info.HasSetNewHighScore, c.celebrated);
        EXPECT_EQ(Info.CanPlayHighScoreProduction, c.celebrated);
    }
}

TEST_F(GameStateInfoTest, BestScoreBeatCountsOncePerLevel) {
    Best.SetValue(100);
    Info.Init();
    // The score runs 60, 110, 130. The second call passes 100 and counts; by the third the best
    // has moved to 110 along with the score, so it does not count again.
    Info.AddScore(60);
    Info.AddScore(50);
    Info.AddScore(20);
    EXPECT_EQ(Prefs.GetInt(BestBeats.Key), 1);
    EXPECT_EQ(Prefs.GetInt(Best.Key), 130);

    // The HUD has celebrated; later points in the same level raise the best quietly.
    Info.CanPlayHighScoreProduction = false;
    Info.HasSetNewHighScore = false;
    Info.AddScore(10);
    EXPECT_FALSE(Info.HasSetNewHighScore);
    EXPECT_EQ(Prefs.GetInt(BestBeats.Key), 1);
    EXPECT_EQ(Prefs.GetInt(Best.Key), 140);

    // The new level starts from 0 with the best at 140, so reaching 150 counts as a second beat.
    // The two Init calls also make two plays.
    Info.Init();
    Info.AddScore(150);
    EXPECT_EQ(Prefs.GetInt(BestBeats.Key), 2);
    EXPECT_EQ(Prefs.GetInt(Best.Key), 150);
    EXPECT_EQ(Prefs.GetInt(Plays.Key), 2);
}

TEST_F(GameStateInfoTest, InitStartsALevelAndCountsThePlay) {
    // The fields get values that differ from those of a fresh level, so a field that Init forgets,
    // or one it should leave alone, shows up below.
    Plays.SetValue(7);
    Info.Score = 500;
    Info.Streak = 9;
    Info.RevivesRemaining = 0;
    Info.CurrentPiecePlaced = 4;
    Info.CurrentLinesCleared = 30;
    Info.CurrentCombo = 6;
    Info.CanPlayHighScoreProduction = true;
    Info.HasSetNewHighScore = true;
    Info.CurrentNumber = 12;
    Info.TargetNumber = 14;
    Info.MilestoneStartNumber = 8;

    Info.Init();

    EXPECT_EQ(Info.Score, 0);
    EXPECT_EQ(Info.Streak, 3);
    EXPECT_EQ(Info.RevivesRemaining, GameStateInfo::REVIVES_ALLOWED_MAX);
    EXPECT_EQ(Info.CurrentPiecePlaced, 0);
    EXPECT_EQ(Info.CurrentLinesCleared, 0);
    // The combo starts at -1, not 0, so a check for "no combo yet" must not test for zero.
    EXPECT_EQ(Info.CurrentCombo, -1);
    EXPECT_FALSE(Info.CanPlayHighScoreProduction);
    EXPECT_EQ(Prefs.GetInt(Plays.Key), 8);
    // The HUD clears the high-score flag; the numbers come from the next LevelStart.
    EXPECT_TRUE(Info.HasSetNewHighScore);
    EXPECT_EQ(Info.CurrentNumber, 12);
    EXPECT_EQ(Info.TargetNumber, 14);
    EXPECT_EQ(Info.MilestoneStartNumber, 8);
}

TEST_F(GameStateInfoTest, ResetLeavesLifetimePlaysAlone) {
    Info.Score = 500;
    Info.RevivesRemaining = 0;
    Info.Reset();
    EXPECT_EQ(Info.Score, 0);
    EXPECT_EQ(Info.RevivesRemaining, GameStateInfo::REVIVES_ALLOWED_MAX);
    // Both the value and the key are checked: writing an unchanged 0 would leave the value alone
    // but create the key.
    EXPECT_EQ(Plays.Value, 0);
    EXPECT_FALSE(Prefs.HasKey(Plays.Key));
}

TEST_F(GameStateInfoTest, BlocksMergedCountsBlocksAndScoresTenEach) {
    LinesCleared.SetValue(40);
    Info.Init();
    // Set after Init, which would clear it. The level count then goes from 2 to 5 and the lifetime
    // count from 40 to 43.
    Info.CurrentLinesCleared = 2;

    EXPECT_EQ(Info.BlocksMerged(3), 30);

    EXPECT_EQ(Info.CurrentLinesCleared, 5);
    EXPECT_EQ(Prefs.GetInt(LinesCleared.Key), 43);
    EXPECT_EQ(Info.Score, 30);
    // No best was stored before, so the first 30 points become the best at once.
    EXPECT_EQ(Prefs.GetInt(Best.Key), 30);
}

TEST_F(GameStateInfoTest, MergedRaisesTheHighestNumberAndReportsTheWin) {
    struct Case {
        int32_t numberIndex;
        int32_t currentNumber;
        bool won;
    };
    Info.CurrentNumber = 10;
    Info.TargetNumber = 14;
    // The steps run on one record, so their order matters. An index is one below its number: 9 is
    // number 10 and changes nothing, 10 raises the record to 11, and 13 reaches the target of 14.
    // Index 20 passes the target and still wins, and the small merge after it neither lowers the
    // number nor takes the win back.
    const Case steps[] = {{4, 10, false}, {9, 10, false}, {10, 11, false},
                          {13, 14, true}, {20, 21, true}, {2, 21, true}};
    for (const Case& step : steps) {
        SCOPED_TRACE(step.numberIndex);
        EXPECT_EQ(Info.Merged(step.numberIndex), step.won);
        EXPECT_EQ(Info.CurrentNumber, step.currentNumber);
        EXPECT_EQ(Info.IsLevelCompleted(), step.won);
    }
}

TEST_F(GameStateInfoTest, CanReviveNeedsScorePlaysAndRevivesLeft) {
    struct Case {
        const char* name;
        int32_t score;
        int32_t plays;
        int32_t revivesRemaining;
        bool canRevive;
    };
    MinimumScore.SetValue(100);
    MinimumAttempts.SetValue(5);
    // The first case sits on all three limits at once, which shows that they are inclusive. The
    // others miss one condition while the remaining two are met with plenty to spare, so a failure
    // points to that condition.
    const Case cases[] = {
        {"all thresholds met exactly", 100, 5, 1, true},
        {"score one point short", 99, 1000, 1000, false},
        {"one play short", 5000, 4, 1000, false},
        {"no revives left", 5000, 1000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Info.Score = c.score;
        Plays.SetValue(c.plays);
        Info.RevivesRemaining = c.revivesRemaining;
        EXPECT_EQ(Info.CanRevive(), c.canRevive);
    }
}

TEST_F(GameStateInfoTest, ReviveUsesUpOneRevive) {
    Info.Init();
    // Neither threshold is set in this test, so the number of revives left decides: 1 allows a
    // revive and 0 refuses it.
    Info.RevivesRemaining = 1;
    Info.Score = 10;
    ASSERT_TRUE(Info.CanRevive());
    Info.Revive();
    EXPECT_TRUE(Info.GiveRevivePieces);
    EXPECT_EQ(Info.RevivesRemaining, 0);
    EXPECT_FALSE(Info.CanRevive());
}

TEST(GameStateInfoUnwired, PlaysOnAndWarnsNamingTheMissingVariables) {
    std::vector<std::string> warnings;
    // The sink keeps a reference to the local vector, so the previous one goes back before the
    // ASSERT that could end the test.
    auto previous = engine::Log::SetSink([&warnings](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    DBInt plays("t.unwired.plays");
    GameStateInfo info;
    // The one variable that is wired, so it must still count the play and must not be named in the
    // warning.
    info.LifetimePlays = &plays;

    info.Init();
    info.AddScore(50);
    EXPECT_EQ(info.BlocksMerged(2), 20);
    EXPECT_EQ(info.Score, 70);
    // Missing thresholds do not stand in the way of a revive.
    EXPECT_TRUE(info.CanRevive());
    EXPECT_EQ(plays.Value, 1);

    engine::Log::SetSink(std::move(previous));
    // Several calls ran into missing variables, yet one warning lists them all, so the log is not
    // flooded during play.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("LifetimeHighestScore"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("MinimumScoreForRevive"), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find("LifetimePlays"), std::string::npos) << warnings[0];
}

} // namespace
} // namespace tenfold
