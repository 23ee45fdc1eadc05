// Trouble is not damage: a store that cannot be written for a while keeps its file untouched, is read as
// far as it can be, says why nothing is saved, and saves again once the trouble is gone. Rows the game
// cannot use are kept in a side table before anything replaces them.
#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/prefs/StoreTroubleSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <limits>
#include <memory>
#include <sys/stat.h>

namespace engine {
namespace {

using test::FaultyDisk;

// The level written before the trouble starts. Tests save one more than this, so 7 means the old
// state and 8 the new one.
constexpr int32_t STORED_LEVEL = 7;

struct TroubleCase {
    const char* name;
    // Builds the trouble without starting it; Make does that later. The shared disk is passed to
    // every case, but only the disk faults use it.
    std::function<std::unique_ptr<test::StoreTrouble>(std::shared_ptr<FaultyDisk>)> make;
    // What the player is told.
    const char* reason;
    // The trouble starts after the store opened: only the saves meet it.
    bool whilePlaying = false;
};

// Lets GoogleTest print a case by its name, as the struct's bytes would tell a reader nothing.
void PrintTo(const TroubleCase& trouble, std::ostream* out) {
    *out << trouble.name;
}

const TroubleCase TROUBLE_CASES[] = {
    // CANTOPEN with the file itself intact.
    {"DirectoryInPlaceOfLog", [](auto) { return std::make_unique<test::LogPathTaken>(); },
     "the save file cannot be opened"},
    {"LockedByAnotherProgram", [](auto) { return std::make_unique<test::LockedByAnotherProgram>(); },
     "another program is using it"},
    {"ReadOnlyFolder", [](auto) { return std::make_unique<test::ReadOnlyPath>(true); },
     "the data folder is read-only"},
    {"ReadOnlyFile", [](auto) { return std::make_unique<test::ReadOnlyPath>(false); },
     "the save file may not be written"},
    {"FullDisk",
     [](std::shared_ptr<FaultyDisk> disk) {
         return std::make_unique<test::FaultyDiskTrouble>(disk, FaultyDisk::Fault::Full);
     },
     "the disk is full"},
    {"FailingDisk",
     [](std::shared_ptr<FaultyDisk> disk) {
         return std::make_unique<test::FaultyDiskTrouble>(disk, FaultyDisk::Fault::Failing);
     },
     "the disk reported an error"},
    {"DiskFillsWhilePlaying",
     [](std::shared_ptr<FaultyDisk> disk) {
         return std::make_unique<test::FaultyDiskTrouble>(disk, FaultyDisk::Fault::Full);
     },
     "the disk is full", true},
    {"WriterHoldsOnWhilePlaying", [](auto) { return std::make_unique<test::WriterHoldsOn>(); },
     "another program is using it", true},
};

class SqlitePrefsTroubleTest : public ::testing::TestWithParam<TroubleCase> {
protected:
    void SetUp() override {
        // The store is written and its bytes are copied while all is well, so _before is the state
        // that must survive the trouble.
        test::WriteStore(_path, {{"GameLevel", int32_t{STORED_LEVEL}}, {"Name", std::string("player")}});
        _before = test::ReadBytes(_path);
        _trouble = GetParam().make(_disk);
    }

    // Starts the trouble and returns false with the cause in _skipReason if it cannot be produced
    // here, so the caller decides whether to skip or to fail.
    bool MakeTrouble() {
        std::string why;
        if (_trouble->Make(_dir.Path(), _path, why)) {
            return true;
        }
        _skipReason = why;
        return false;
    }

    bool LoggedWith(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    test::TempDir _dir;
    std::string _path = _dir.File("prefs.db");
    std::shared_ptr<FaultyDisk> _disk = std::make_shared<FaultyDisk>();
    // Members are destroyed in reverse order, so the trouble goes before the disk it may use and
    // before _dir removes the folder.
    std::unique_ptr<test::StoreTrouble> _trouble;
    std::string _before;
    std::string _skipReason;
};

TEST_P(SqlitePrefsTroubleTest, FileIsKeptReadAndSavedOnceTheTroubleIsGone) {
    const TroubleCase& trouble = GetParam();
    // The order of the two conditions matters: for a trouble that starts while playing,
    // MakeTrouble must not run yet.
    if (!trouble.whilePlaying && !MakeTrouble()) {
        GTEST_SKIP() << _skipReason;
    }
    {
        test::LogCapture log;
        auto owned = std::make_unique<SqlitePrefsStore>(_path);
        // Taken before ownership moves into Prefs, so that IsPersistent can still be asked. The
        // reference is good only as long as prefs lives.
        const SqlitePrefsStore& store = *owned;
        Prefs prefs(std::move(owned));
        if (trouble.whilePlaying) {
            // The store opened before the trouble began, so there is nothing to report yet.
            EXPECT_TRUE(log.Errors().empty());
            ASSERT_TRUE(MakeTrouble()) << _skipReason;
        } else {
            // One line says what is wrong, where, and that the file stays.
            ASSERT_EQ(log.Errors().size(), 1u);
            const std::string line = log.Errors()[0];
            EXPECT_NE(line.find(_path), std::string::npos) << line;
            EXPECT_NE(line.find(trouble.reason), std::string::npos) << line;
            EXPECT_NE(line.find("kept as it is"), std::string::npos) << line;
            EXPECT_FALSE(store.IsPersistent());
        }
        // The stored values must be readable in each case, also when the store opened in the
        // middle of the trouble.
        EXPECT_EQ(prefs.GetInt("GameLevel"), STORED_LEVEL);
        EXPECT_EQ(prefs.GetString("Name"), "player");

        prefs.SetInt("GameLevel", STORED_LEVEL + 1);
        EXPECT_FALSE(prefs.Save());
        const auto problem = prefs.SavingProblem();
        ASSERT_TRUE(problem.has_value());
        // What the game can show the player must give the same cause as the log, here taken from
        // the case table.
        EXPECT_EQ(problem->Reason, trouble.reason);
        EXPECT_EQ(problem->Path, _path);
        // The same cause again adds nothing to the log.
        const size_t logged = log.Errors().size();
        // Compared with the count after the first refusal, because that one may have added a line
        // of its own in the cases that start while playing.
        EXPECT_FALSE(prefs.Save());
        EXPECT_EQ(log.Errors().size(), logged);
        EXPECT_TRUE(test::ReadBytes(_path) == _before) << "the stored file changed while in trouble";

        _trouble->Lift();
        // Drops the lines logged during the trouble, so that the check for an empty log covers
        // only the recovery.
        log.Clear();
        // No value is set again: this writes the level left pending by the two refused saves, and
        // the same store object has to recover without being reopened.
        EXPECT_TRUE(prefs.SaveDurably());
        EXPECT_FALSE(prefs.SavingProblem().has_value());
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_TRUE(store.IsPersistent());
    }
    // Ends the trouble helper before the file is opened again, so the last check runs under normal
    // conditions.
    _trouble.reset();
    test::LogCapture log;
    const Prefs reopened(std::make_unique<SqlitePrefsStore>(_path));
    EXPECT_EQ(reopened.GetInt("GameLevel"), STORED_LEVEL + 1);
    EXPECT_EQ(reopened.GetString("Name"), "player");
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Trouble, SqlitePrefsTroubleTest, ::testing::ValuesIn(TROUBLE_CASES),
                         [](const ::testing::TestParamInfo<TroubleCase>& param) { return param.param.name; });

// Changes committed to the log by a process that was killed: the file alone lacks them.
void LeaveLiveLog(const std::string& path, int32_t level) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string sql =
        "PRAGMA wal_autocheckpoint=0; UPDATE prefs SET ivalue = " + std::to_string(level) +
        " WHERE key = 'GameLevel';";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    std::map<std::string, std::string> files;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // All three files are copied while the connection is open, which is the state a killed
        // process would leave on disk.
        files[path + suffix] = test::ReadBytes(path + suffix);
    }
    // Closing may merge the log into the file and delete it, so the copies are written back only
    // afterwards and bring the unmerged state back.
    sqlite3_close(db);
    for (const auto& [name, bytes] : files) {
        test::WriteBytes(name, bytes);
    }
}

// Read-only files in a read-only folder (a copy on read-only media, say) left by a killed process.
TEST(SqlitePrefsTroubleReadTest, ReadOnlyCopyAfterACrashStillReadsTheLog) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    test::WriteStore(path, {{"GameLevel", int32_t{STORED_LEVEL}}});
    // The file now says 7 and its log says 8, so the value read below shows whether the log was
    // taken into account.
    LeaveLiveLog(path, STORED_LEVEL + 1);
    // Declared after dir and so destroyed before it, which matters because the folder's files have
    // to be removable at the end.
    test::ReadOnlyPath readOnly(true);
    std::string why;
    if (!readOnly.Make(dir.Path(), path, why)) {
        GTEST_SKIP() << why;
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // Changing a file's mode needs ownership of the file but no write permission on its
        // folder, so this works after the folder has become read-only.
        chmod((path + suffix).c_str(), 0444);
    }
    test::LogCapture log;
    Prefs prefs(std::make_unique<SqlitePrefsStore>(path));
    // Reading 7 here would mean that the log was ignored and a committed change was lost to the
    // player.
    EXPECT_EQ(prefs.GetInt("GameLevel"), STORED_LEVEL + 1);
    ASSERT_TRUE(prefs.SavingProblem().has_value());
    EXPECT_EQ(prefs.SavingProblem()->Reason, "the save file may not be written");
    // Deleting files needs write permission on their folder, so this has to come before dir cleans
    // up.
    readOnly.Lift();
}

// Locked by a program that wrote to the log and holds on to it: nothing can be read faithfully, so
// nothing is written this session even after the lock goes, and the stored level survives.
TEST(SqlitePrefsTroubleReadTest, UnreadStoreIsNeverOverwritten) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    test::WriteStore(path, {{"GameLevel", int32_t{STORED_LEVEL}}});
    // In exclusive mode SQLite keeps its lock after the statement has finished, so the update to 9
    // is committed but stays out of reach for others until this connection closes.
    auto lock = std::make_unique<test::ForeignLock>(
        path, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA wal_autocheckpoint=0; "
              "UPDATE prefs SET ivalue = 9 WHERE key = 'GameLevel';");
    ASSERT_TRUE(lock->Held());
    {
        test::LogCapture log;
        Prefs prefs(std::make_unique<SqlitePrefsStore>(path));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("could not be read either"), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find("saving stays off until the next start"), std::string::npos);
        EXPECT_FALSE(prefs.HasKey("GameLevel"));

        // The lock goes before the save is tried, so the refusal below cannot come from the lock
        // itself.
        lock.reset();
        prefs.SetInt("GameLevel", 1);
        // The stored entries were not read in this session, so writing the 1 could replace a value
        // the game has not seen.
        EXPECT_FALSE(prefs.Save());
        // The cause found when opening is still reported, although the other program has let go by
        // now.
        EXPECT_EQ(prefs.SavingProblem()->Reason, "another program is using it");
    }
    const Prefs reopened(std::make_unique<SqlitePrefsStore>(path));
    // 9 is the other program's change. 7 would mean its log was lost, and 1 that the refused save
    // was written after all.
    EXPECT_EQ(reopened.GetInt("GameLevel"), 9);
}

// A row the store cannot read as it is.
struct RejectedRowCase {
    const char* name;
    // A row as SQL values in the order key, kind, ivalue, fvalue, svalue. In these cases kind 1 is
    // an integer, 3 is text and 9 is unknown.
    const char* row;
    // What the warning says about it, after the key.
    const char* problem;
    // What the game reads, if anything.
    std::optional<int32_t> readAs;
    // typeof() of the kept ivalue, fvalue and svalue columns.
    const char* keptTypes;
};

// Prints a case by its name in GoogleTest's messages.
void PrintTo(const RejectedRowCase& row, std::ostream* out) {
    *out << row.name;
}

// Only the last row can be used by the game: 1099511627776 is 2 to the power of 40, so it is read
// as the largest 32-bit integer, 2147483647. The other four count as missing, yet their original
// values must all be kept.
const RejectedRowCase REJECTED_ROWS[] = {
    {"TextInIntegerEntry", "('GameLevel', 1, 'seven', NULL, NULL)",
     "an integer entry holding the text 'seven'", std::nullopt, "text null null"},
    {"BlobInTextEntry", "('GameLevel', 3, NULL, NULL, x'0102')", "a text entry holding a blob of 2 bytes",
     std::nullopt, "null null blob"},
    {"UnknownKind", "('GameLevel', 9, 7, NULL, NULL)", "an entry of unknown kind 9", std::nullopt,
     "integer null null"},
    {"RealInIntegerEntry", "('GameLevel', 1, 7.5, NULL, NULL)", "an integer entry holding the number 7.5",
     std::nullopt, "real null null"},
    {"Beyond32Bits", "('GameLevel', 1, 1099511627776, NULL, NULL)",
     "the integer 1099511627776 is beyond 32 bits; read as 2147483647", std::numeric_limits<int32_t>::max(),
     "integer null null"},
};

class SqlitePrefsRejectedRowTest : public ::testing::TestWithParam<RejectedRowCase> {
protected:
    // Joins a kept row into one line, such as "GameLevel integer null null / an entry of unknown
    // kind 9". typeof gives the word null for an empty column, whereas joining the NULL itself
    // would make the whole result NULL.
    std::string KeptRow() const {
        return test::QueryText(_path,
                               "SELECT key || ' ' || typeof(ivalue) || ' ' || typeof(fvalue) || ' ' || "
                               "typeof(svalue) || ' / ' || reason FROM prefs_rejected");
    }

    test::TempDir _dir;
    std::string _path = _dir.File("prefs.db");
};

TEST_P(SqlitePrefsRejectedRowTest, RowIsNamedInTheLogAndKeptBeforeItIsReplaced) {
    const RejectedRowCase& c = GetParam();
    // Creates the table that the next statement inserts into, and an entry that can be saved
    // without touching the bad row.
    test::WriteStore(_path, {{"Other", int32_t{1}}});
    ASSERT_EQ(test::RunForeignSql(_path, (std::string("INSERT INTO prefs VALUES") + c.row).c_str()), "");
    {
        std::vector<std::string> warnings;
        // LogCapture hands out only errors, so the warnings are collected by a sink of their own.
        const Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) {
                warnings.emplace_back(line);
            }
        });
        Prefs prefs(std::make_unique<SqlitePrefsStore>(_path));
        // Restored before the first assertion, because a failing one leaves the test and the sink
        // would then refer to a vector that no longer exists.
        Log::SetSink(previous);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("'GameLevel' in " + _path + " is " + c.problem), std::string::npos)
            << warnings[0];
        // A row that cannot be used must look missing to the game, so that its defaults apply;
        // only the value beyond 32 bits is present.
        EXPECT_EQ(prefs.HasKey("GameLevel"), c.readAs.has_value());
        if (c.readAs) {
            EXPECT_EQ(prefs.GetInt("GameLevel"), *c.readAs);
        }
        // Saving something else leaves the row alone.
        prefs.SetInt("Other", 2);
        ASSERT_TRUE(prefs.Save());
        // The bad row is still in its own table, so there is no reason for a copy yet.
        EXPECT_EQ(KeptRow(), "");
        // This replaces the bad row, so the save has to copy the original aside first.
        prefs.SetInt("GameLevel", 3);
        ASSERT_TRUE(prefs.Save());
    }
    // The kept reason is the same text as in the warning, and the column types show that the
    // original value was stored without being converted.
    EXPECT_EQ(KeptRow(), std::string("GameLevel ") + c.keptTypes + " / " + c.problem);
    test::LogCapture log;
    const Prefs reopened(std::make_unique<SqlitePrefsStore>(_path));
    EXPECT_EQ(reopened.GetInt("GameLevel"), 3);
}

INSTANTIATE_TEST_SUITE_P(Rows, SqlitePrefsRejectedRowTest, ::testing::ValuesIn(REJECTED_ROWS),
                         [](const ::testing::TestParamInfo<RejectedRowCase>& param) {
                             // The case name becomes part of the test name, so it must be unique
                             // and made of letters, digits and underscores.
                             return param.param.name;
                         });

// An entry the store reads well but the game cannot use (a number where it wants an integer).
TEST(SqlitePrefsKeepAsideTest, MarkedEntryIsKeptOnReplaceAndOnDeleteAll) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    // Both numbers are exact in binary, so SQLite prints them as 7.5 and 2.5 with no rounding
    // tail.
    test::WriteStore(path, {{"GameLevel", 7.5f}, {"Count", 2.5f}});
    {
        Prefs prefs(std::make_unique<SqlitePrefsStore>(path));
        // The entries are marked before anything changes them; the mark itself leaves the value in
        // place and gives the reason for keeping it.
        prefs.KeepAside("GameLevel", "a number where an integer belongs");
        prefs.KeepAside("Count", "a number where an integer belongs");
        // "GameLevel" loses its old value by being replaced and "Count" by the DeleteAll below, so
        // both ways of losing a marked entry are covered.
        prefs.SetInt("GameLevel", 1);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteAll();
        ASSERT_TRUE(prefs.Save());
    }
    // The sort puts "Count" first. "GameLevel" appears once with 7.5: the 1 that replaced it was
    // an ordinary value, so the later clear does not keep it.
    EXPECT_EQ(test::QueryText(path, "SELECT key || '=' || fvalue FROM prefs_rejected ORDER BY key"),
              "Count=2.5\nGameLevel=7.5");
}

} // namespace
} // namespace engine
