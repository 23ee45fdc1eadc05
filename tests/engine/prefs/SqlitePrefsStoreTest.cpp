/*
 * Exercises the SQLite store through Prefs on real files: values are saved, the objects are
 * destroyed, and another open shows what reached the disk. Further tests let a trigger abort a
 * commit halfway, clear and refill the store in one save, and open paths where no database can be
 * created. The fixture's Open builds a new store on the same path each time, so a reader can also
 * look at the file while another Prefs still has it open.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <memory>

namespace engine {
namespace {

// Runs SQL on the file behind the store's back, as another program would.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failure here leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<Prefs> Open() {
        return std::make_unique<Prefs>(std::make_unique<SqlitePrefsStore>(_path));
    }

    test::TempDir _dir;
    // One folder down, so opening has to create the folder too.
    std::string _path = _dir.File("data/prefs.db");
};

TEST_F(SqlitePrefsStoreTest, ValuesOfEachKindSurviveReopen) {
    // The length is needed: built from the literal alone, the string would end at the NUL and hold
    // just "a".
    const std::string withNul("a\0b", 3);
    const std::string awkward = "it's; DROP TABLE prefs; --";
    {
        auto prefs = Open();
        prefs->SetInt("int.max", std::numeric_limits<int32_t>::max());
        prefs->SetInt("int.min", std::numeric_limits<int32_t>::min());
        prefs->SetFloat("float.tenth", 0.1f);
        prefs->SetFloat("float.huge", -3.4e38f);
        prefs->SetFloat("float.inf", std::numeric_limits<float>::infinity());
        prefs->SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
        prefs->SetString("string.empty", "");
        prefs->SetString("string.unicode", "Zoë ✓ 十");
        prefs->SetString("string.nul", withNul);
        // The text is used as key and as value, so a quote or semicolon in either must be stored
        // as data and not run as SQL.
        prefs->SetString(awkward, awkward);
        prefs->SetInt("kind.changes", 5);
        prefs->SetInt("deleted", 1);
        ASSERT_TRUE(prefs->Save());
        // The row already exists as an integer from the first save, so the second one has to
        // change its kind in the database and not just in memory.
        prefs->SetString("kind.changes", "text now");
        prefs->DeleteKey("deleted");
        ASSERT_TRUE(prefs->Save());
    }
    test::LogCapture log;
    const auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("int.max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(prefs->GetInt("int.min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(prefs->GetFloat("float.tenth"), 0.1f);
    EXPECT_EQ(prefs->GetFloat("float.huge"), -3.4e38f);
    EXPECT_EQ(prefs->GetFloat("float.inf"), std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so EXPECT_EQ would fail even for a correctly restored value.
    EXPECT_TRUE(std::isnan(prefs->GetFloat("float.nan")));
    EXPECT_TRUE(prefs->HasKey("string.empty"));
    // The default "x" tells a stored empty string from a missing entry.
    EXPECT_EQ(prefs->GetString("string.empty", "x"), "");
    EXPECT_EQ(prefs->GetString("string.unicode"), "Zoë ✓ 十");
    EXPECT_EQ(prefs->GetString("string.nul"), withNul);
    EXPECT_EQ(prefs->GetString(awkward), awkward);
    EXPECT_EQ(prefs->GetInt("kind.changes", -1), -1);
    EXPECT_EQ(prefs->GetString("kind.changes"), "text now");
    EXPECT_FALSE(prefs->HasKey("deleted"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SqlitePrefsStoreTest, ChangesWithoutSaveAreNotStored) {
    {
        // Destroying Prefs with pending changes must not save them: the reopened store shows 1,
        // the last saved value, and not 2.
        auto prefs = Open();
        prefs->SetInt("saved", 1);
        ASSERT_TRUE(prefs->Save());
        prefs->SetInt("saved", 2);
        prefs->SetString("unsaved", "lost");
    }
    const auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("saved"), 1);
    EXPECT_FALSE(prefs->HasKey("unsaved"));
}

TEST_F(SqlitePrefsStoreTest, FailedCommitWritesNothingAndRetrySucceeds) {
    auto prefs = Open();
    prefs->SetInt("before", 1);
    ASSERT_TRUE(prefs->Save());
    // A trigger refuses one key in the middle of the batch ("a" < "refused" < "z").
    RunSql(_path, "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'refused' "
                  "BEGIN SELECT RAISE(ABORT, 'refused by test'); END;");
    prefs->SetInt("a", 1);
    prefs->SetInt("refused", 2);
    prefs->SetInt("z", 3);
    // The deletion belongs to the same commit as the three new keys, so it has to be undone as
    // well when the trigger aborts.
    prefs->DeleteKey("before");
    {
        test::LogCapture log;
        EXPECT_FALSE(prefs->Save());
        const std::vector<std::string> errors = log.Errors();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("refused by test"), std::string::npos) << errors[0];
    }
    {
        // This second store reads the file while the first still holds its refused changes in
        // memory, so it sees only what is on disk.
        const auto reader = Open();
        EXPECT_EQ(reader->GetInt("before"), 1);
        EXPECT_FALSE(reader->HasKey("a"));
        EXPECT_FALSE(reader->HasKey("z"));
    }
    RunSql(_path, "DROP TRIGGER refuse;");
    // No setter is called again: the retry writes what the refused save left pending, including
    // the deletion of "before".
    ASSERT_TRUE(prefs->Save());
    // Closes the writer first, so the reader below works on the file alone.
    prefs.reset();
    const auto reader = Open();
    EXPECT_FALSE(reader->HasKey("before"));
    EXPECT_EQ(reader->GetInt("a"), 1);
    EXPECT_EQ(reader->GetInt("refused"), 2);
    EXPECT_EQ(reader->GetInt("z"), 3);
}

TEST_F(SqlitePrefsStoreTest, DeleteAllEmptiesTheStore) {
    {
        auto prefs = Open();
        prefs->SetInt("a", 1);
        prefs->SetString("b", "two");
        ASSERT_TRUE(prefs->Save());
        prefs->DeleteAll();
        ASSERT_TRUE(prefs->Save());
    }
    {
        auto prefs = Open();
        EXPECT_FALSE(prefs->HasKey("a"));
        EXPECT_FALSE(prefs->HasKey("b"));
        prefs->SetInt("a", 1);
        ASSERT_TRUE(prefs->Save());
        // Cleared and refilled in one save: only the new entry remains.
        prefs->DeleteAll();
        // Set after DeleteAll, so it must survive the clear that is carried out by the same save.
        prefs->SetFloat("c", 3.f);
        ASSERT_TRUE(prefs->Save());
    }
    const auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_EQ(prefs->GetFloat("c"), 3.f);
}

TEST(SqlitePrefsUnusableTest, UnusablePathLeavesItAloneAndWorksInMemory) {
    test::TempDir dir;
    const std::string file = dir.File("file");
    test::WriteBytes(file, "a file where a folder should be");
    std::filesystem::create_directories(dir.File("folder"));
    // In the first path a plain file stands where the parent folder should be; the second path is
    // itself a folder. Neither can be opened as a database.
    for (const std::string& path : {file + "/prefs.db", dir.File("folder")}) {
        SCOPED_TRACE(path);
        test::LogCapture log;
        auto store = std::make_unique<SqlitePrefsStore>(path);
        EXPECT_FALSE(store->IsPersistent());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(path), std::string::npos) << log.Errors()[0];

        Prefs prefs(std::move(store));
        prefs.SetInt("n", 1);
        // Save reports failure because nothing reaches a disk, yet the value stays readable from
        // memory.
        EXPECT_FALSE(prefs.Save());
        EXPECT_EQ(prefs.GetInt("n"), 1);
    }
    // Neither obstacle may be replaced, moved aside or filled with new files.
    EXPECT_EQ(test::ReadBytes(file), "a file where a folder should be");
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("folder")));
}

} // namespace
} // namespace engine
