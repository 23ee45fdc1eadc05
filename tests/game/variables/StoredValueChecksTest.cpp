// Values are checked on the way in: a stored integer outside its variable's range is clamped and logged
// with its key and the stored value, an entry of the wrong kind is logged with its key and kept aside,
// and changes saturate at the ends of the range instead of wrapping.
#include "VariablesTestSupport.h"

#include "game/variables/DBBool.h"
#include "game/variables/DBFloat.h"
#include "game/variables/DBInt.h"
#include "game/variables/DBString.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace tenfold {
namespace {

constexpr int32_t INT_TOP = std::numeric_limits<int32_t>::max();
constexpr int32_t INT_BOTTOM = std::numeric_limits<int32_t>::min();
// Both ends are allowed values: a stored 0 loads as 1, and anything above 9999 loads as 9999.
constexpr IntRange LEVELS{1, 9999};

// Records what the variables ask to keep aside and how they save.
class RecordingDatabase : public Database {
public:
    explicit RecordingDatabase(engine::Prefs* prefs) : Database(prefs) {}
    void KeepAside(const std::string& key, const std::string& reason) override {
        // Keyed by entry, so a second request for the same key replaces the reason, and the map's
        // size counts distinct keys rather than calls.
        KeptAside[key] = reason;
        Database::KeepAside(key, reason);
    }
    bool SaveDurably() override {
        // Counted before the base class runs, so an attempt that fails is counted too.
        ++DurableSaves;
        return Database::SaveDurably();
    }
    std::map<std::string, std::string> KeptAside;
    int DurableSaves = 0;
};

// Joins a recording database with a log sink that gathers warnings and errors, so a test can check
// the loaded value, the message and the entries kept aside together.
class StoredValueChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        DBManager::SetDatabase(&Db);
        // Info lines are dropped, so an empty Warnings means that nothing above that level was
        // logged.
        _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) {
                Warnings.emplace_back(line);
            }
        });
    }
    // The sink captures this fixture, so it has to be replaced before the fixture is destroyed at
    // the end of the test.
    void TearDown() override { engine::Log::SetSink(std::move(_previous)); }

    // Declared before Db, which is given its address, and therefore destroyed after it.
    engine::Prefs Prefs;
    RecordingDatabase Db{&Prefs};
    std::vector<std::string> Warnings;

private:
    engine::Log::Sink _previous;
};

struct StoredLevelCase {
    const char* Name;
    // The alternative held here decides which Prefs setter the test uses, and so the kind of the
    // stored entry.
    engine::PrefsValue Stored;
    int32_t Loaded;
    // What the one warning says; empty for none.
    const char* Warning;
    // True only for entries of the wrong kind; an integer that is merely out of range is clamped
    // without being kept aside.
    bool KeptAside;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const StoredLevelCase& c, std::ostream* out) {
    *out << c.Name;
}

class StoredLevelTest : public StoredValueChecksTest,
                        public ::testing::WithParamInterface<StoredLevelCase> {};

// The default used with these cases is 3, which is neither a range end nor the stored 7. The
// result therefore tells the paths apart: 7 was read, 1 or 9999 was clamped, 3 fell back. The text
// "7" is not parsed into a number.
const StoredLevelCase STORED_LEVELS[] = {
    {"InRange", int32_t{7}, 7, "", false},
    {"IntMax", INT_TOP, 9999, "[WARN][DBM] Stored GameLevel was 2147483647, outside 1..9999; using 9999",
     false},
    {"IntMin", INT_BOTTOM, 1, "[WARN][DBM] Stored GameLevel was -2147483648, outside 1..9999; using 1",
     false},
    {"Zero", int32_t{0}, 1, "[WARN][DBM] Stored GameLevel was 0, outside 1..9999; using 1", false},
    {"Float", 7.5f, 3,
     "[WARN][DBM] Stored GameLevel holds the number 7.5, not an integer; using its default, and the stored "
     "entry is kept aside before anything replaces it",
     true},
    {"Text", std::string("7"), 3,
     "[WARN][DBM] Stored GameLevel holds the text '7', not an integer; using its default, and the stored "
     "entry is kept aside before anything replaces it",
     true},
};

TEST_P(StoredLevelTest, LoadKeepsTheLevelInRangeAndNamesTheKey) {
    const StoredLevelCase& c = GetParam();
    std::visit(
        [this](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int32_t>) {
                Prefs.SetInt("GameLevel", value);
            } else if constexpr (std::is_same_v<T, float>) {
                Prefs.SetFloat("GameLevel", value);
            } else {
                Prefs.SetString("GameLevel", value);
            }
        },
        c.Stored);
    // Saved before loading, so that any unsaved change found at the end must come from the load
    // itself.
    ASSERT_TRUE(Prefs.Save());

    DBInt level("GameLevel", 3, true, LEVELS);
    level.OnEnable();
    EXPECT_EQ(level.Value, c.Loaded);
    if (*c.Warning == '\0') {
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty vector.
        EXPECT_TRUE(Warnings.empty()) << Warnings.front();
    } else {
        EXPECT_EQ(Warnings, std::vector<std::string>{c.Warning});
    }
    EXPECT_EQ(Db.KeptAside.contains("GameLevel"), c.KeptAside);
    EXPECT_FALSE(Prefs.HasUnsavedChanges()) << "loading never writes";
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredLevelTest, ::testing::ValuesIn(STORED_LEVELS),
                         [](const ::testing::TestParamInfo<StoredLevelCase>& param) {
                             // The name becomes part of the test's name, so each case needs a
                             // unique one made of letters, digits or underscores.
                             return param.param.Name;
                         });

TEST_F(StoredValueChecksTest, OtherKindsLogTheirKeyAndKeepTheEntry) {
    Prefs.SetString("Shown", "yes");
    // Loading is stricter than importing: an integer entry is refused here, although a float
    // variable accepts an int32_t from imported JSON.
    Prefs.SetInt("Volume", 3);
    Prefs.SetFloat("Name", 1.5f);
    DBBool shown("Shown", true);
    DBFloat volume("Volume", 0.5f);
    DBString name("Name", "guest");
    shown.OnEnable();
    volume.OnEnable();
    name.OnEnable();
    EXPECT_TRUE(shown.Value);
    EXPECT_EQ(volume.Value, 0.5f);
    EXPECT_EQ(name.Value, "guest");
    // Asserted and not just expected, because the lines below index the vector. The warnings
    // follow the order of the OnEnable calls.
    ASSERT_EQ(Warnings.size(), 3u);
    EXPECT_NE(Warnings[0].find("Stored Shown holds the text 'yes', not an integer flag"), std::string::npos);
    EXPECT_NE(Warnings[1].find("Stored Volume holds the integer 3, not a number"), std::string::npos);
    EXPECT_NE(Warnings[2].find("Stored Name holds the number 1.5, not a text"), std::string::npos);
    EXPECT_EQ(Db.KeptAside.size(), 3u);
}

TEST_F(StoredValueChecksTest, ChangesSaturateAtTheEndsOfTheRange) {
    struct Case {
        const char* Name;
        IntRange Range;
        int32_t Start;
        int32_t Change;
        int32_t Expected;
    };
    // The sum must not wrap before it is clamped: INT_TOP - 1 + 5 does not fit in 32 bits and
    // still has to end at INT_TOP. With the range 0 to 999, 998 + 3 = 1001 becomes 999. An empty
    // range initializer leaves the whole int32_t range open.
    const Case cases[] = {
        {"lifetime counter at the top", {0, INT_TOP}, INT_TOP, 1, INT_TOP},
        {"counter near the top", {0, INT_TOP}, INT_TOP - 1, 5, INT_TOP},
        {"booster count at the cap", {0, 999}, 999, 1, 999},
        {"booster count reward past the cap", {0, 999}, 998, 3, 999},
        {"booster count at zero", {0, 999}, 0, -1, 0},
        {"level won at the top", LEVELS, 9999, 1, 9999},
        {"full range at the bottom", {}, INT_BOTTOM, -1, INT_BOTTOM},
    };
    for (const Case& c : cases) {
        DBInt value("Counter", 0, true, c.Range);
        // Each start value lies inside its range, so this call logs nothing and replaces the entry
        // the previous case left under the same key.
        value.SetValue(c.Start);
        value.ApplyChange(c.Change);
        EXPECT_EQ(value.Value, c.Expected) << c.Name;
        EXPECT_EQ(Prefs.GetInt("Counter"), c.Expected) << c.Name;
    }
    // Stopping at an end through ApplyChange is silent, whereas SetValue with a value outside the
    // range logs a warning.
    EXPECT_TRUE(Warnings.empty());
}

TEST_F(StoredValueChecksTest, ValueSetOutsideTheRangeIsClampedAndLogged) {
    DBInt level("GameLevel", 1, true, LEVELS);
    level.SetValue(0);
    EXPECT_EQ(level.Value, 1);
    EXPECT_EQ(Warnings,
              std::vector<std::string>{"[WARN][DBM] GameLevel set to 0, outside 1..9999; keeping 1"});
}

TEST_F(StoredValueChecksTest, DurableVariableSavesDurably) {
    DBInt level("GameLevel", 1, true, LEVELS);
    DBInt plays("LifetimePlays");
    // Only this variable is marked, so a count of one shows that the change to plays was saved the
    // ordinary way. Both changes are saved, which leaves nothing pending.
    level.Durable = true;
    level.ApplyChange(1);
    plays.ApplyChange(1);
    EXPECT_EQ(Db.DurableSaves, 1);
    EXPECT_EQ(Prefs.GetInt("GameLevel"), 2);
    EXPECT_FALSE(Prefs.HasUnsavedChanges());
}

} // namespace
} // namespace tenfold
