/*
 * Damages preference databases in several ways and checks that opening the store moves the bad
 * file aside unchanged and goes on with an empty store that can be saved and reopened. Each case
 * builds its bytes, in some cases from a healthy database made at the same path; the test then
 * clears that path, writes the bytes and opens the store. The error line logged on opening
 * supplies the new file name, under which the kept bytes are compared. A separate test damages one
 * path twice to see that both copies stay.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <memory>
#include <optional>
#include <random>

namespace engine {
namespace {

// Bytes of a healthy store with enough entries to span many pages, fully checkpointed into the file.
std::string HealthyDatabase(const std::string& path) {
    {
        Prefs prefs(std::make_unique<SqlitePrefsStore>(path));
        for (int i = 0; i < 400; ++i) {
            // 400 values of 100 bytes make 40,000 bytes of text alone, which is more than nine
            // pages of 4096 bytes.
            prefs.SetString("key." + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
        }
        prefs.Save();
    }
    return test::ReadBytes(path);
}

std::string RandomBytes(size_t count) {
    // The fixed seed yields the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

// Builds a sound SQLite file whose prefs table has other columns than the store's, so the file
// opens but its content does not fit.
std::string ForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, setting BLOB); INSERT INTO prefs VALUES('a', x'00');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return test::ReadBytes(path);
}

// Pages count from 0 here and from 1 in SQLite: page 1 covers bytes 4096 to 8191, which SQLite
// calls page 2. The length stays the same as long as the whole page lies inside the bytes.
std::string OverwritePage(std::string bytes, size_t page) {
    constexpr size_t PAGE_SIZE = 4096;
    bytes.replace(page * PAGE_SIZE, PAGE_SIZE, std::string(PAGE_SIZE, '\x5a'));
    return bytes;
}

struct DamagedFiles {
    std::string database;
    // A write-ahead log next to the file, which must move along with it.
    std::optional<std::string> log;
};

// A damaged file whose log still holds a committed change, as after a crash. Closing it normally
// would copy the log into the file.
DamagedFiles DamagedWithLiveLog(const std::string& path) {
    const std::string healthy = HealthyDatabase(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // With automatic checkpoints off, the update stays in the -wal file instead of being copied
    // into the database.
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; UPDATE prefs SET svalue = 'changed' WHERE key = 'key.1';",
                 nullptr, nullptr, nullptr);
    // Both files are read while the connection is open, since closing it could merge the log and
    // delete it. The last page is overwritten: a file of 49152 bytes has 12 pages, so index 11 is
    // hit.
    DamagedFiles files{OverwritePage(test::ReadBytes(path), healthy.size() / 4096 - 1),
                       test::ReadBytes(path + "-wal")};
    sqlite3_close(db);
    return files;
}

struct DamageCase {
    const char* name;
    // Builds the damaged files; may use `path` as scratch for a healthy database first.
    DamagedFiles (*make)(const std::string& path);
};

const DamageCase DAMAGE_CASES[] = {
    {"TextFile",
     [](const std::string&) {
         return DamagedFiles{"volume=7\nname=player\n", std::nullopt};
     }},
    {"RandomBytes",
     [](const std::string&) {
         return DamagedFiles{RandomBytes(8192), std::nullopt};
     }},
    {"TruncatedDatabase",
     [](const std::string& path) {
         const std::string bytes = HealthyDatabase(path);
         return DamagedFiles{bytes.substr(0, bytes.size() / 2), std::nullopt};
     }},
    // Page 2 is the first b-tree page after the schema.
    {"OverwrittenPage",
     [](const std::string& path) {
         return DamagedFiles{OverwritePage(HealthyDatabase(path), 1), std::nullopt};
     }},
    {"ForeignTable",
     [](const std::string& path) {
         return DamagedFiles{ForeignDatabase(path), std::nullopt};
     }},
    {"TextFileWithLog",
     [](const std::string&) {
         return DamagedFiles{"not a database", "log left by a crash"};
     }},
    {"OverwrittenPageWithLiveLog", DamagedWithLiveLog},
};

// GoogleTest finds this function by its name and prints the case by it instead of dumping the
// struct's bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

class SqlitePrefsDamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
    test::TempDir _dir;
    std::string _path = _dir.File("prefs.db");
};

// The damaged file's new name, taken from the logged line.
std::string MovedAsideName(const std::string& line) {
    const std::string marker = "moved aside to ";
    const size_t start = line.find(marker);
    if (start == std::string::npos) {
        return {};
    }
    const size_t from = start + marker.size();
    return line.substr(from, line.find(';', from) - from);
}

// `<path>.damaged-YYYYMMDDTHHMMSSZ`, optionally followed by `-<counter>`.
bool IsDamagedName(const std::string& name, const std::string& path) {
    const std::string prefix = path + ".damaged-";
    const std::string shape = "########T######Z";
    if (name.size() < prefix.size() + shape.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    // Each # stands for one digit and any other character for itself, so 20240102T030405Z fits.
    // The size check above keeps the index inside the name.
    for (size_t i = 0; i < shape.size(); ++i) {
        const char c = name[prefix.size() + i];
        const bool fits = shape[i] == '#' ? std::isdigit(static_cast<unsigned char>(c)) != 0 : c == shape[i];
        if (!fits) {
            return false;
        }
    }
    const std::string counter = name.substr(prefix.size() + shape.size());
    // After the Z either nothing follows or a dash with at least one digit: "-2" passes, while "-"
    // and "-2a" do not.
    return counter.empty() || (counter.size() > 1 && counter[0] == '-' &&
                               counter.find_first_not_of("0123456789", 1) == std::string::npos);
}

TEST_P(SqlitePrefsDamageTest, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
    const DamagedFiles damaged = GetParam().make(_path);
    // The case may have left a healthy database and its side files here. An old log beside the
    // damaged bytes would turn the case into a different one.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(_path + suffix);
    }
    test::WriteBytes(_path, damaged.database);
    if (damaged.log) {
        test::WriteBytes(_path + "-wal", *damaged.log);
    }

    std::string movedTo;
    {
        // The capture must be in place before the store is built, because the damage is reported
        // while it opens.
        test::LogCapture log;
        Prefs prefs(std::make_unique<SqlitePrefsStore>(_path));
        const std::vector<std::string> errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        const std::string& line = errors[0];
        EXPECT_NE(line.find("Stored preferences at " + _path + " could not be read ("), std::string::npos)
            << line;
        EXPECT_NE(line.find("starting with an empty store"), std::string::npos) << line;
        movedTo = MovedAsideName(line);
        EXPECT_TRUE(IsDamagedName(movedTo, _path)) << line;

        // "key.0" comes from the healthy database and "a" from the foreign table; neither may leak
        // into the new store.
        EXPECT_FALSE(prefs.HasKey("key.0"));
        EXPECT_FALSE(prefs.HasKey("a"));
        prefs.SetInt("fresh", 1);
        EXPECT_TRUE(prefs.Save());
    }
    // Compared as booleans: a failure would otherwise print kilobytes of page bytes.
    EXPECT_TRUE(test::ReadBytes(movedTo) == damaged.database)
        << movedTo << " does not hold the damaged bytes";
    if (damaged.log) {
        EXPECT_TRUE(test::ReadBytes(movedTo + "-wal") == *damaged.log)
            << "the log did not move with the file";
    }

    test::LogCapture log;
    // The second open must be silent, which shows that the replacement file is sound and the
    // damage is not reported again.
    const Prefs reopened(std::make_unique<SqlitePrefsStore>(_path));
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Damaged, SqlitePrefsDamageTest, ::testing::ValuesIn(DAMAGE_CASES),
                         [](const ::testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

TEST(SqlitePrefsDamageRepeatTest, EachDamagedCopyIsKept) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.db");
    // Twice within the same second the names collide; the second copy must not replace the first.
    std::vector<std::string> movedTo;
    for (const char* bytes : {"first damaged file", "second damaged file"}) {
        test::WriteBytes(path, bytes);
        test::LogCapture log;
        // The store is destroyed at the end of each pass, before the next pass writes damaged
        // bytes over its new database.
        const SqlitePrefsStore store(path);
        ASSERT_EQ(log.Errors().size(), 1u);
        movedTo.push_back(MovedAsideName(log.Errors()[0]));
    }
    ASSERT_NE(movedTo[0], movedTo[1]);
    EXPECT_EQ(test::ReadBytes(movedTo[0]), "first damaged file");
    EXPECT_EQ(test::ReadBytes(movedTo[1]), "second damaged file");
}

} // namespace
} // namespace engine
