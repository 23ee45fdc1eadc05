#pragma once

#include <cstdint>

namespace tenfold {

class Bool;
class DBInt;
class IMilestoneTracker;

// The record of the level being played plus the player's lifetime statistics. Shared by reference
// between the game state, the game loop, the HUD, the end screens and analytics, which read its
// fields directly.
//
// Numbers are counted in ranks here (rank = number index + 1). The persisted statistics are wired by
// the composition root; an unwired one reads as 0 and its changes are dropped (Init() warns).
class GameStateInfo {
public:
    static constexpr int32_t REVIVES_ALLOWED_MAX = 1000;

    int32_t Score = 0;
    IMilestoneTracker* MilestoneTracker = nullptr;
    Bool* HasClaimedExtraRocket = nullptr;
    DBInt* MinimumAttemptsForRevive = nullptr;
    DBInt* MinimumScoreForRevive = nullptr;
    DBInt* LifetimePlays = nullptr;
    DBInt* LifetimePiecePlaced = nullptr;
    DBInt* LifetimeLinesCleared = nullptr;
    DBInt* LifetimeBestScoreBeatCount = nullptr;
    DBInt* LifetimeHighestCombo = nullptr;
    DBInt* LifetimeHighestScore = nullptr;
    // Set when this level reached the best score; the HUD clears it once it has celebrated.
    bool CanPlayHighScoreProduction = false;
    // Set when this level reached the best score; cleared only by the displays that show it.
    bool HasSetNewHighScore = false;
    int32_t RevivesRemaining = REVIVES_ALLOWED_MAX;
    int32_t CurrentPiecePlaced = 0;
    int32_t CurrentLinesCleared = 0;
    int32_t CurrentCombo = -1;
    int32_t Streak = 3;
    // Highest rank reached in this level; only grows within a level.
    int32_t CurrentNumber = 0;
    int32_t TargetNumber = 0;
    bool GiveRevivePieces = false;
    int32_t MilestoneStartNumber = 0;

    // Start of a level: Reset() and one more lifetime play (saved at once).
    void Init();
    // The per-level counters back to their start values. Leaves the high-score flag and the numbers.
    void Reset();
    void LevelStart(int32_t targetNumber, int32_t minIndexForCurrentLevel);
    // A chain of count blocks was merged; returns the points given (10 per block).
    int32_t BlocksMerged(int32_t count);
    // Adds to Score and keeps the best score: the beat is counted once per level, when this addition
    // reaches or passes the best; from then on the best follows Score.
    void AddScore(int32_t score);
    // A block reached numberIndex; returns whether the level is won.
    bool Merged(int32_t numberIndex);
    bool IsLevelCompleted() const { return CurrentNumber >= TargetNumber; }
    bool CanRevive() const;
    void Revive();
    // Hooks of the two level outcomes; the record itself has nothing to do.
    void Fail() {}
    void Complete() {}

private:
    void WarnAboutUnwiredVariables() const;
};

} // namespace tenfold
