#pragma once

#include "engine/core/RandomGenerator.h"
#include "game/gameplay/resume/LevelRecord.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tenfold {

class Database;
class Int;
struct LevelSpawnResponse;

// Keeps the level in play in the store, so closing the window (or a killed process) loses nothing: the
// game loop hands it a record each time the board settles, and asks it for one when a level starts. The
// record goes in as one text entry, written with the booster counts in one transaction. A record that
// fails any check is logged, kept aside in the store and ignored: the level starts fresh.
class LevelResume {
public:
    static constexpr const char* KEY = "LevelInProgress";

    // Wired by the composition root; unwired parts are left out of the record and not restored.
    engine::RandomGenerator* SpawningStream = nullptr;
    engine::RandomGenerator* StacksStream = nullptr;
    Int* PropellerCount = nullptr;
    Int* HammerCount = nullptr;
    Int* SwapCount = nullptr;
    int32_t MaxBoosterCount = 999;

    // The run's store (DBManager's database) unless one is given.
    explicit LevelResume(Database* database = nullptr) : _database(database) {}

    // The booster counts and the random streams as they are now.
    void CaptureShared(LevelRecord& record) const;
    // Writes the record and saves the store; false when the store refused (it retries at the next save).
    bool Save(const LevelRecord& record);
    // The stored record for this level set-up, or nullopt: none stored, or one that fails its checks
    // (logged, kept aside and cleared). `tutorialIndex` is the tutorial's step now (0 outside it).
    std::optional<LevelRecord> Load(const LevelSpawnResponse& level, int32_t tutorialIndex, int32_t rows,
                                    int32_t columns);
    // Sets the booster counts and the random streams back to the record's.
    void RestoreShared(const LevelRecord& record) const;
    // Forgets the level in play; `saveNow` writes that at once (else with the next save).
    void Clear(bool saveNow);
    bool HasRecord() const;

private:
    Database& Store() const;
    std::string Check(const LevelRecord& record, const LevelSpawnResponse& level, int32_t tutorialIndex,
                      int32_t rows, int32_t columns) const;

    Database* _database;
};

} // namespace tenfold
