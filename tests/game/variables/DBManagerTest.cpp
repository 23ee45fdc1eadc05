/*
 * Tests the import and export of saved variables. An import gives each entry to the variable
 * registered for its key, or writes it straight to the store when there is none; an export writes
 * the registered variables as JSON. Variables register when they first touch the store, through
 * OnEnable or SetValue, so the order of those calls matters in these tests.
 */
#include "VariablesTestSupport.h"

#include "game/core/GameContext.h"
#include "game/variables/DBBool.h"
#include "game/variables/DBFloat.h"
#include "game/variables/DBInt.h"
#include "game/variables/DBString.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tenfold {
namespace {

using test::ErrorCapture;
using test::StoreTest;

using DBManagerTest = StoreTest;

// Fails its import, to check that an exception ends the import cleanly.
class ThrowingVariable : public IDBVariable {
public:
    // The import calls this for a tracked key, so the exception rises in the middle of the
    // entries.
    void Update(const DBValue&) override { throw std::runtime_error("disk on fire"); }
    DBValue GetValue() const override { return std::monostate{}; }
};

TEST_F(DBManagerTest, UnknownKeysAreStoredByValueType) {
    DBManager::LoadJsonData(DBManager::Entries{
        {"i32", int32_t{-5}},
        {"i64", int64_t{5'000'000'000}},
        {"f32", 1.5f},
        {"f64", 0.1},
        {"text", std::string("hello")},
        {"on", true},
        {"off", false},
    });
    EXPECT_EQ(Prefs.GetInt("i32"), -5);
    // The store holds 32-bit integers, so only the low 32 bits stay: 5000000000 minus 4294967296
    // is 705032704.
    EXPECT_EQ(Prefs.GetInt("i64"), static_cast<int32_t>(int64_t{5'000'000'000}));
    EXPECT_EQ(Prefs.GetFloat("f32"), 1.5f);
    EXPECT_EQ(Prefs.GetFloat("f64"), 0.1f);
    EXPECT_EQ(Prefs.GetString("text"), "hello");
    EXPECT_EQ(Prefs.GetInt("on"), 1);
    EXPECT_EQ(Prefs.GetInt("off"), 0);
    // A missing key also reads as 0, so HasKey is what shows that false was really written.
    EXPECT_TRUE(Prefs.HasKey("off"));
    EXPECT_EQ(DBManager::GetJsonData(), "{}") << "storing an unknown key registers nothing";
}

TEST_F(DBManagerTest, ValueWithoutStorableTypeIsLoggedAndSkipped) {
    const ErrorCapture errors;
    DBManager::LoadJsonData(DBManager::Entries{
        {"nothing", std::monostate{}},
        {"list", DBUnsupported{"array"}},
        {"after", 3},
    });
    EXPECT_EQ(errors.Lines, (std::vector<std::string>{"[ERR][DBM] Error saving data nothing",
                                                      "[ERR][DBM] Error saving data list"}));
    EXPECT_FALSE(Prefs.HasKey("nothing"));
    EXPECT_FALSE(Prefs.HasKey("list"));
    EXPECT_EQ(Prefs.GetInt("after"), 3) << "a skipped value does not end the import";
}

TEST_F(DBManagerTest, ExceptionEndsImportKeepingEarlierEntries) {
    ThrowingVariable thrower;
    // Registered by hand, since this variable has no OnEnable of its own to do it.
    DBManager::TrackVariable(&thrower, "bad");
    const ErrorCapture errors;

    DBManager::LoadJsonData(DBManager::Entries{{"before", 1}, {"bad", 2}, {"after", 3}});

    EXPECT_EQ(errors.Lines, (std::vector<std::string>{"Error saving data : disk on fire"}));
    // The import has no rollback: what came before the exception stays written, and what follows
    // is never reached.
    EXPECT_EQ(Prefs.GetInt("before"), 1);
    EXPECT_FALSE(Prefs.HasKey("after"));
}

TEST_F(DBManagerTest, ImportFollowsTheGivenOrder) {
    DBInt level("level");
    level.OnEnable();
    // The entries form a list, so a key may come twice. They are applied in turn and the last one,
    // 9, wins.
    DBManager::LoadJsonData(DBManager::Entries{{"level", 4}, {"level", 9}});
    EXPECT_EQ(level.Value, 9);
}

TEST_F(DBManagerTest, FirstVariableToTouchTheStoreOwnsTheKey) {
    DBInt first("shared", 1);
    DBInt second("shared", 2);
    // Touching the store first makes second the owner, although first was constructed earlier.
    // Enabling first then loads the stored 5 over its default of 1 but does not take the key.
    second.SetValue(5);
    first.OnEnable();

    DBManager::LoadJsonData(DBManager::Entries{{"shared", 8}});

    EXPECT_EQ(second.Value, 8);
    EXPECT_EQ(first.Value, 5) << "the later variable is not updated by the import";
}

TEST_F(DBManagerTest, DestroyedVariableLeavesTheRegistry) {
    {
        DBInt gone("shared", 1);
        // Leaving this scope destroys the registered variable and must free its key. Otherwise
        // kept could not register, and the import would reach a destroyed object.
        gone.OnEnable();
    }
    DBInt kept("shared", 1);
    kept.OnEnable();
    DBManager::LoadJsonData(DBManager::Entries{{"shared", 6}});
    EXPECT_EQ(kept.Value, 6);
}

TEST_F(DBManagerTest, ImportedTextIsLoadedByTheVariableOfTheNextRun) {
    DBManager::LoadJsonData(DBManager::Entries{{"timer", std::string("2024-05-06")}});
    // Nothing was registered for this key during the import, so the text went to the store.
    // OnEnable loads it from there in place of the default.
    DBString timer("timer", "none");
    timer.OnEnable();
    EXPECT_EQ(timer.Value, "2024-05-06");
}

TEST_F(DBManagerTest, ExportWritesEveryRegisteredValueAsCompactJson) {
    DBInt level("level", 3);
    DBBool removeAds("removeAds", true);
    DBFloat volume("volume", 0.1f);
    DBString name("name", "Ann \"A\"");
    level.OnEnable();
    removeAds.OnEnable();
    volume.OnEnable();
    name.OnEnable();

    // The keys come out in alphabetical order and not in the order of registration, and a bool is
    // written as 1. The float appears as 0.1 and not with the digits it would show when widened to
    // a double.
    EXPECT_EQ(DBManager::GetJsonData(), R"({"level":3,"name":"Ann \"A\"","removeAds":1,"volume":0.1})");
}

TEST_F(DBManagerTest, ExportedDataImportsBackIntoTheVariables) {
    DBInt level("level", 3);
    DBBool removeAds("removeAds", true);
    DBFloat volume("volume", 0.7f);
    DBString name("name", "Ann");
    level.OnEnable();
    removeAds.OnEnable();
    volume.OnEnable();
    name.OnEnable();
    const std::string exported = DBManager::GetJsonData();

    // Every value is changed after the export, so the checks below pass only if the import
    // restores it. The bool must also accept the 1 it was exported as.
    level.SetValue(0);
    removeAds.SetValue(false);
    volume.SetValue(0.f);
    name.SetValue("");
    DBManager::LoadJsonData(nlohmann::json::parse(exported));

    EXPECT_EQ(level.Value, 3);
    EXPECT_TRUE(removeAds.Value);
    EXPECT_EQ(volume.Value, 0.7f);
    EXPECT_EQ(name.Value, "Ann");
}

TEST_F(DBManagerTest, JsonImportNarrowsNumbersAndRejectsNonObjects) {
    const ErrorCapture errors;
    DBManager::LoadJsonData(nlohmann::json::parse(R"({"big": 5000000000, "flag": true, "list": [1]})"));
    EXPECT_EQ(Prefs.GetInt("big"), static_cast<int32_t>(int64_t{5'000'000'000}));
    EXPECT_EQ(Prefs.GetInt("flag"), 1);
    EXPECT_EQ(errors.Lines, (std::vector<std::string>{"[ERR][DBM] Error saving data list"}));

    // A root that is not an object is refused as a whole with one error. The capture still holds
    // the earlier line, hence the size of 2.
    DBManager::LoadJsonData(nlohmann::json::parse("[1, 2]"));
    ASSERT_EQ(errors.Lines.size(), 2u);
    EXPECT_EQ(errors.Lines[1], "Error saving data : expected a JSON object, got array");
}

TEST_F(DBManagerTest, ReadsOfMissingEntriesGiveZeroOrEmpty) {
    EXPECT_FALSE(DBManager::HasKey(nullptr, "missing"));
    // A missing number reads the same as a stored zero, so callers that care must ask HasKey.
    EXPECT_EQ(DBManager::GetInt(nullptr, "missing"), 0);
    EXPECT_EQ(DBManager::GetFloat(nullptr, "missing"), 0.f);
    EXPECT_FALSE(DBManager::GetBool(nullptr, "missing"));
    EXPECT_EQ(DBManager::GetString(nullptr, "missing"), "");
}

TEST_F(DBManagerTest, WithoutDatabaseAPrivateInMemoryOneIsUsed) {
    // A run of its own, in which no database was set.
    const GameContext run;
    DBInt level("level");
    level.SetValue(12);
    DBInt again("level");
    // Both variables belong to the same run, so the second finds the 12 in that run's own store.
    again.OnEnable();
    EXPECT_EQ(again.Value, 12);
    EXPECT_FALSE(Prefs.HasKey("level")) << "the test's store was not set";
}

} // namespace
} // namespace tenfold
