/*
 * Moves the level in play between the running game and one text entry in the store. CaptureShared
 * adds the build, booster counts and random streams to a record whose board the caller fills, and
 * Save writes it. On the way back Load parses and checks the entry, and RestoreShared applies the
 * shared values of what it returned. An empty text under KEY stands for no record.
 */
#include "game/gameplay/resume/LevelResume.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsValue.h"
#include "game/core/Version.h"
#include "game/gameplay/LevelSpawnResponse.h"
#include "game/variables/DBManager.h"
#include "game/variables/Database.h"
#include "game/variables/Int.h"

#include <variant>

namespace tenfold {

namespace {

int32_t CountOf(const Int* count) {
    return count != nullptr ? count->Value : 0;
}

void SetCount(Int* count, int32_t value) {
    if (count != nullptr && count->Value != value) {
        count->SetValue(value);
    }
}

} // namespace

// Looked up on each call and not kept, so without a database of its own this follows DBManager.
Database& LevelResume::Store() const {
    return _database != nullptr ? *_database : DBManager::GetDatabase();
}

void LevelResume::CaptureShared(LevelRecord& record) const {
    record.GameVersion = GameVersion();
    record.BoosterCounts = {CountOf(PropellerCount), CountOf(HammerCount), CountOf(SwapCount)};
    if (SpawningStream != nullptr) {
        record.SpawningStream = SpawningStream->GetState();
    }
    if (StacksStream != nullptr) {
        record.StacksStream = StacksStream->GetState();
    }
}

bool LevelResume::Save(const LevelRecord& record) {
    Database& store = Store();
    const std::string text = record.ToText();
    // An unchanged record is not written again, but the store is still saved below.
    if (store.GetString(KEY) != text) {
        store.SetString(KEY, text);
    }
    // Whatever else changed since the last save (the booster counts) goes in the same transaction.
    return store.Save();
}

bool LevelResume::HasRecord() const {
    const engine::PrefsValue* stored = Store().Find(KEY);
    const auto* text = stored != nullptr ? std::get_if<std::string>(stored) : nullptr;
    // An entry of another kind counts as a record, so Load reports it and sets it aside instead of
    // passing over it.
    return stored != nullptr && (text == nullptr || !text->empty());
}

std::optional<LevelRecord> LevelResume::Load(const LevelSpawnResponse& level, int32_t tutorialIndex,
                                             int32_t rows, int32_t columns) {
    if (!HasRecord()) {
        return std::nullopt;
    }
    std::string why;
    std::optional<LevelRecord> record;
    const engine::PrefsValue* stored = Store().Find(KEY);
    if (const auto* text = stored != nullptr ? std::get_if<std::string>(stored) : nullptr) {
        record = LevelRecord::FromText(*text, why);
    } else {
        why = "it is not a text";
    }
    // FromText leaves `why` empty on success, so after this step an empty `why` means that both
    // parsing and fitting succeeded.
    if (record) {
        why = Check(*record, level, tutorialIndex, rows, columns);
    }
    if (why.empty()) {
        return record;
    }
    engine::Log::Warning("[WARN][Resume] The saved level under \"" + std::string(KEY) + "\" is not used (" +
                         why + "); level " + std::to_string(level.LevelSpawnRequest.LevelNumber) +
                         " starts fresh");
    // Must come before Clear, which overwrites the entry. Clear saves at once, so the same record
    // is not refused again at the next start.
    Store().KeepAside(KEY, "level record not used: " + why);
    Clear(true);
    return std::nullopt;
}

std::string LevelResume::Check(const LevelRecord& record, const LevelSpawnResponse& level,
                               int32_t tutorialIndex, int32_t rows, int32_t columns) const {
    // A tutorial record continues only a tutorial still running, and a level record only a real level.
    const bool tutorialNow = tutorialIndex == 1 || tutorialIndex == 2;
    if ((record.TutorialStep != 0) != tutorialNow) {
        return record.TutorialStep != 0 ? "it is of the tutorial, which is over" : "the tutorial runs first";
    }
    // A record of step 2 is still taken while the tutorial stands at step 1; a record of step 1 is
    // refused once it stands at step 2.
    if (tutorialNow && record.TutorialStep < tutorialIndex) {
        return "it is of an earlier tutorial step";
    }
    return record.CheckFits(level, GameVersion(), rows, columns, MaxBoosterCount);
}

void LevelResume::RestoreShared(const LevelRecord& record) const {
    SetCount(PropellerCount, record.BoosterCounts.Propeller);
    SetCount(HammerCount, record.BoosterCounts.Hammer);
    SetCount(SwapCount, record.BoosterCounts.Swap);
    if (SpawningStream != nullptr) {
        SpawningStream->SetState(record.SpawningStream);
    }
    if (StacksStream != nullptr) {
        StacksStream->SetState(record.StacksStream);
    }
}

void LevelResume::Clear(bool saveNow) {
    Database& store = Store();
    if (HasRecord()) {
        // Overwritten with an empty text, not removed; HasRecord reads that as nothing stored.
        store.SetString(KEY, "");
    }
    if (saveNow) {
        store.Save();
    }
}

} // namespace tenfold
