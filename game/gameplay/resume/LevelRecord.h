#pragma once

#include "engine/core/RandomGenerator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tenfold {

struct LevelSpawnResponse;

// A level in play as it stood when its last move settled: enough to continue it after the program was
// closed or killed. Stored as one versioned, checksummed JSON text; a text that fails any check is
// rejected as a whole, never half used.
struct LevelRecord {
    // Raised whenever the meaning of a field changes; a record of another format is not read.
    static constexpr int32_t FORMAT_VERSION = 1;
    static constexpr const char* FORMAT_NAME = "tenfold-level";
    // Cells: a number index, EMPTY_CELL or (tutorial boards only) HIDDEN_CELL.
    static constexpr int32_t EMPTY_CELL = -1;
    static constexpr int32_t HIDDEN_CELL = -2;
    // Far above what upgrades pile onto one block, small enough that a damaged record cannot build a
    // tower of bubbles.
    static constexpr int32_t MAX_STACK = 1000;
    static constexpr int32_t MAX_GRACE_MOVES = 100;

    struct Boosters {
        int32_t Propeller = 0;
        int32_t Hammer = 0;
        int32_t Swap = 0;
        bool operator==(const Boosters&) const = default;
    };

    // Which build wrote it; a record from another build is not read.
    std::string GameVersion;
    int32_t Level = 1;
    // The tutorial's step (1 or 2) when the record was made in the tutorial, else 0.
    int32_t TutorialStep = 0;
    // Chains and boosters that settled in this level.
    int32_t Moves = 0;
    int32_t Rows = 0;
    int32_t Columns = 0;
    // Row-major, row 0 at the bottom.
    std::vector<int32_t> Cells;
    // Stack units of each cell's block, 1 for a plain block and 0 where the cell is empty.
    std::vector<int32_t> Stacks;
    int32_t Score = 0;
    int32_t CurrentNumber = 0;
    int32_t TargetNumber = 0;
    int32_t MilestoneStartNumber = 0;
    int32_t RevivesRemaining = 0;
    int32_t CurrentLinesCleared = 0;
    bool HasSetNewHighScore = false;
    bool GiveRevivePieces = false;
    // A new number was reached and its milestone screen (and the free propeller after it) is still due.
    bool MilestonePending = false;
    int32_t GraceMoves = 0;
    Boosters BoosterCounts;
    engine::RandomGenerator::State SpawningStream{};
    engine::RandomGenerator::State StacksStream{};

    bool operator==(const LevelRecord&) const = default;

    std::string ToText() const;
    // The checksum field of a payload given as its compact JSON text (what ToText writes).
    static std::string ChecksumOf(const std::string& payloadText);
    // The record in `text`, or nullopt with the reason in `why` (shape, version, checksum, ranges).
    static std::optional<LevelRecord> FromText(const std::string& text, std::string& why);
    // Empty when the record fits a level of this set-up in this build; else what does not fit.
    std::string CheckFits(const LevelSpawnResponse& level, const std::string& gameVersion, int32_t rows,
                          int32_t columns, int32_t maxBoosters) const;
};

} // namespace tenfold
