/*
 * Keeps the score and counters of the level in play and carries some of them over into the
 * persisted lifetime statistics. Init clears the counters, and LevelStart sets the ranks that
 * Merged later raises towards the target. BlocksMerged turns a chain into points and hands them to
 * AddScore, which also moves the best score. Persisted variables are reached through ValueOf, Add
 * and Set, which tolerate null.
 */
#include "game/gameplay/GameStateInfo.h"

#include "game/util/MissingReferences.h"

#include "engine/core/Log.h"
#include "game/core/Constants.h"
#include "game/variables/DBInt.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace tenfold {

namespace {

constexpr int32_t POINTS_PER_BLOCK = 10;
constexpr int32_t START_STREAK = 3;
constexpr int32_t START_COMBO = -1;

int32_t ValueOf(const DBInt* variable) {
    return variable == nullptr ? 0 : variable->Value;
}

void Add(DBInt* variable, int32_t amount) {
    if (variable != nullptr) {
        variable->ApplyChange(amount);
    }
}

void Set(DBInt* variable, int32_t value) {
    if (variable != nullptr) {
        variable->SetValue(value);
    }
}

// Score wraps like the shared integers instead of being undefined on overflow.
int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

} // namespace

void GameStateInfo::Init() {
    WarnAboutUnwiredVariables();
    Reset();
    // The play is counted at the start, so CanRevive already includes the current level when it
    // compares attempts.
    Add(LifetimePlays, 1);
}

void GameStateInfo::Reset() {
    Score = 0;
    Streak = START_STREAK;
    RevivesRemaining = REVIVES_ALLOWED_MAX;
    CurrentPiecePlaced = 0;
    CurrentLinesCleared = 0;
    CurrentCombo = START_COMBO;
    CanPlayHighScoreProduction = false;
}

void GameStateInfo::LevelStart(int32_t targetNumber, int32_t minIndexForCurrentLevel) {
    TargetNumber = targetNumber;
    CurrentNumber = minIndexForCurrentLevel + Constants::SpawnVariation;
    MilestoneStartNumber = CurrentNumber + 1;
}

int32_t GameStateInfo::BlocksMerged(int32_t count) {
    CurrentLinesCleared = WrappingAdd(CurrentLinesCleared, count);
    Add(LifetimeLinesCleared, count);
    const int32_t points = count * POINTS_PER_BLOCK;
    AddScore(points);
    return points;
}

void GameStateInfo::AddScore(int32_t score) {
    const int32_t best = ValueOf(LifetimeHighestScore);
    const int32_t old = Score;
    Score = WrappingAdd(old, score);
    if (Score < best) {
        return;
    }
    // Both old and best were read before any change, so the crossing shows exactly once. With a
    // best of 100, going from 80 to 110 raises the flags and stores 110; 10 more points find old
    // equal to best and just store 120. A best of 0 is never counted as beaten from a score of 0.
    if (old < best) {
        CanPlayHighScoreProduction = true;
        HasSetNewHighScore = true;
        Add(LifetimeBestScoreBeatCount, 1);
    }
    Set(LifetimeHighestScore, Score);
}

// Index 6 is rank 7, so a CurrentNumber of 5 becomes 7 and wins a level whose target is 7. A lower
// index leaves the rank unchanged.
bool GameStateInfo::Merged(int32_t numberIndex) {
    // 64-bit so that the top index cannot overflow.
    CurrentNumber = static_cast<int32_t>(std::max<int64_t>(CurrentNumber, int64_t{numberIndex} + 1));
    return IsLevelCompleted();
}

bool GameStateInfo::CanRevive() const {
    return Score >= ValueOf(MinimumScoreForRevive) &&
           ValueOf(LifetimePlays) >= ValueOf(MinimumAttemptsForRevive) && RevivesRemaining > 0;
}

void GameStateInfo::Revive() {
    GiveRevivePieces = true;
    // The count is not tested here, so CanRevive has to be asked first.
    RevivesRemaining -= 1;
}

void GameStateInfo::WarnAboutUnwiredVariables() const {
    const std::pair<const char*, const DBInt*> variables[] = {
        {"MinimumAttemptsForRevive", MinimumAttemptsForRevive},
        {"MinimumScoreForRevive", MinimumScoreForRevive},
        {"LifetimePlays", LifetimePlays},
        {"LifetimePiecePlaced", LifetimePiecePlaced},
        {"LifetimeLinesCleared", LifetimeLinesCleared},
        {"LifetimeBestScoreBeatCount", LifetimeBestScoreBeatCount},
        {"LifetimeHighestCombo", LifetimeHighestCombo},
        {"LifetimeHighestScore", LifetimeHighestScore},
    };
    MissingReferences missing;
    for (const auto& [name, variable] : variables) {
        missing.Note(variable != nullptr, name);
    }
    if (missing.Any()) {
        engine::Log::Warning("[WARN][GameStateInfo] Not wired, read as 0 and not stored: " + missing.Names());
    }
}

} // namespace tenfold
