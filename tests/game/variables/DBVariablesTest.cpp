/*
 * Checks how key-bound integer, float, flag and text variables move values between memory, the
 * preference store and JSON imports. The fixture installs a counting database before each test;
 * changes made through a variable pass through it into Prefs, and the tests compare both the
 * counters and the stored entries. A variable reads the store when it is enabled, loaded or
 * refreshed, so tests that need the stored value call one of these first. Assigning Value directly
 * changes memory alone, which the tests use to prepare a state without a write.
 */
#include "VariablesTestSupport.h"

#include "game/core/GameContext.h"
#include "game/variables/DBBool.h"
#include "game/variables/DBFloat.h"
#include "game/variables/DBInt.h"
#include "game/variables/DBString.h"

#include <functional>
#include <memory>
#include <utility>

namespace tenfold {
namespace {

using test::StoreTest;

using DBVariables = StoreTest;

TEST_F(DBVariables, ValuesSurviveToTheNextRunThroughTheStore) {
    {
        // The inner scope destroys the first run's variables before a second set with the same
        // keys is created.
        DBInt level("level", 1);
        DBFloat volume("volume", 1.f);
        DBBool shown("shown");
        DBString name("name", "guest");
        level.SetValue(42);
        volume.SetValue(0.35f);
        name.SetValue("Ann");
        // Set last because the integer's save came before the float and text writes, which do not
        // save by themselves; only this write can carry them out.
        shown.SetValue(true);
    }
    EXPECT_EQ(Prefs.GetInt("level"), 42);
    EXPECT_EQ(Prefs.GetInt("shown"), 1);
    EXPECT_FALSE(Prefs.HasUnsavedChanges()) << "the flag write saves the earlier float and text too";

    // The new context stands for a restart, so the database is installed again. It works over the
    // same Prefs, which is how the second set of variables finds the first set's values.
    const GameContext nextRun;
    DBManager::SetDatabase(&Db);
    DBInt level("level", 1);
    DBFloat volume("volume", 1.f);
    DBBool shown("shown");
    DBString name("name", "guest");
    level.OnEnable();
    volume.OnEnable();
    shown.OnEnable();
    name.OnEnable();
    EXPECT_EQ(level.Value, 42);
    EXPECT_EQ(volume.Value, 0.35f);
    EXPECT_TRUE(shown.Value);
    EXPECT_EQ(name.Value, "Ann");
}

TEST_F(DBVariables, IntegerAndFlagChangesSaveAtOnceFloatAndTextWait) {
    struct Case {
        const char* Operation;
        std::function<void()> Run;
        bool SavedAtOnce;
    };
    DBInt i("i", 4);
    DBBool b("b");
    DBFloat f("f");
    DBString s("s", "default");
    Int two("two", 2);
    Float half("half", 0.5f);
    Bool on("on", true);
    String text("text", "t");
    // The cases share their variables, so their order decides the final values checked below. The
    // integer goes 3, 2, 3, 5 and back to its default 4; the float goes 0.25, 0.5, 1.5, 2.0; the
    // text ends as "t".
    const std::vector<Case> cases{
        {"DBInt::SetValue", [&] { i.SetValue(3); }, true},
        {"DBInt::SetValue(Int)", [&] { i.SetValue(two); }, true},
        {"DBInt::ApplyChange", [&] { i.ApplyChange(1); }, true},
        {"DBInt::ApplyChange(Int)", [&] { i.ApplyChange(two); }, true},
        {"DBInt::ResetToDefaultValue", [&] { i.ResetToDefaultValue(); }, true},
        {"DBBool::SetValue", [&] { b.SetValue(true); }, true},
        {"DBBool::SetValue(Bool)", [&] { b.SetValue(on); }, true},
        {"DBFloat::SetValue", [&] { f.SetValue(0.25f); }, false},
        {"DBFloat::SetValue(Float)", [&] { f.SetValue(half); }, false},
        {"DBFloat::ApplyChange", [&] { f.ApplyChange(1.f); }, false},
        {"DBFloat::ApplyChange(Float)", [&] { f.ApplyChange(half); }, false},
        {"DBString::SetValue", [&] { s.SetValue("x"); }, false},
        {"DBString::SetValue(String)", [&] { s.SetValue(text); }, false},
    };
    for (const Case& c : cases) {
        const int savesBefore = Db.Saves;
        const int writesBefore = Db.Writes;
        c.Run();
        EXPECT_EQ(Db.Writes, writesBefore + 1) << c.Operation;
        EXPECT_EQ(Db.Saves, savesBefore + (c.SavedAtOnce ? 1 : 0)) << c.Operation;
        EXPECT_EQ(Prefs.HasUnsavedChanges(), !c.SavedAtOnce) << c.Operation;
        // Clears the unsaved mark that a float or text case leaves, so that the next case sees
        // only its own effect. This extra save is not counted against any case, because
        // savesBefore is read again on each pass.
        Db.Save();
    }
    EXPECT_EQ(Prefs.GetInt("i"), 4);
    EXPECT_EQ(Prefs.GetFloat("f"), 2.f);
    EXPECT_EQ(Prefs.GetString("s"), "t");
}

TEST_F(DBVariables, StringResetToDefaultIsNotStored) {
    DBString s("s", "default");
    s.SetValue("changed");
    const int writes = Db.Writes;
    // Only memory goes back to the default; the entry keeps "changed", so a later load would bring
    // that text back.
    s.ResetToDefault();
    EXPECT_EQ(s.Value, "default");
    EXPECT_EQ(Db.Writes, writes);
    EXPECT_EQ(Prefs.GetString("s"), "changed");
}

TEST_F(DBVariables, LoadWithoutEntryUsesDefaultOnlyWhenResetOnPlay) {
    // The third argument is the reset flag. With it a missing entry loads as the default 7;
    // without it the variable takes its type's zero value, and the value held since construction
    // is not kept.
    DBInt resetting("a", 7, true);
    DBInt keeping("b", 7, false);
    DBFloat keepingFloat("c", 1.5f, false);
    DBBool keepingFlag("d", true, false);
    DBString keepingText("e", "x", false);
    resetting.OnEnable();
    keeping.OnEnable();
    keepingFloat.OnEnable();
    keepingFlag.OnEnable();
    keepingText.OnEnable();
    EXPECT_EQ(resetting.Value, 7);
    EXPECT_EQ(keeping.Value, 0) << "no entry and no reset loads zero whatever the default";
    EXPECT_EQ(keepingFloat.Value, 0.f);
    EXPECT_FALSE(keepingFlag.Value);
    EXPECT_EQ(keepingText.Value, "");
    EXPECT_EQ(Db.Writes, 0) << "loading never writes";
}

TEST_F(DBVariables, StoredEntryWinsOverDefault) {
    Prefs.SetInt("a", 5);
    DBInt i("a", 7, true);
    i.OnEnable();
    EXPECT_EQ(i.Value, 5);

    // Written straight to Prefs, past the variable, so the 6 can appear only if Refresh reads the
    // store again.
    Prefs.SetInt("a", 6);
    i.Refresh();
    EXPECT_EQ(i.Value, 6);
}

TEST_F(DBVariables, FlagStoredAsTwoReadsFalse) {
    // A flag is true only for a stored 1, not for every nonzero integer. The default is true, so
    // reading false also shows that the entry was used and not replaced by the default.
    Prefs.SetInt("flag", 2);
    DBBool b("flag", true);
    b.OnEnable();
    EXPECT_FALSE(b.Value);
    Prefs.SetInt("flag", 1);
    b.Load();
    EXPECT_TRUE(b.Value);
}

TEST_F(DBVariables, VariableWithoutKeyNeverTouchesTheStore) {
    Prefs.SetInt("", 99);
    DBInt i("", 3);
    // Moves Value away from 3, so that finding 3 after OnEnable proves the default was applied
    // there.
    i.Value = 0;
    i.OnEnable();
    EXPECT_EQ(i.Value, 3);
    i.SetValue(4);
    EXPECT_EQ(Db.Writes, 0);
    EXPECT_EQ(DBManager::GetJsonData(), "{}") << "nothing registered";
}

TEST_F(DBVariables, KeyCanBeChangedBeforeLoading) {
    Prefs.SetInt("second", 11);
    DBInt i("first");
    // The entry is looked up under the key held when the variable is enabled, not the one given at
    // construction.
    i.SetKey("second");
    EXPECT_EQ(i.GetKey(), "second");
    i.OnEnable();
    EXPECT_EQ(i.Value, 11);
}

enum class Kind { Int, Bool, Float, String };

struct ImportCase {
    const char* Name;
    Kind VariableKind;
    // Must hold the alternative that belongs to VariableKind: MakeVariable reads it with std::get,
    // which throws on any other.
    DBValue Start;
    DBValue Imported;
    DBValue Expected; // as the variable exports it
    // Whether the import makes exactly one store write; saving an unchanged value again counts as
    // a write.
    bool Written;
};

// Assigns Value directly and not through SetValue, so preparing the start value adds no write. The
// key is always "k", the one the import uses. The null return is reached only for a kind outside
// the enum.
std::unique_ptr<IDBVariable> MakeVariable(Kind kind, const DBValue& start) {
    switch (kind) {
    case Kind::Int: {
        auto v = std::make_unique<DBInt>("k");
        v->Value = std::get<int32_t>(start);
        return v;
    }
    case Kind::Bool: {
        auto v = std::make_unique<DBBool>("k");
        v->Value = std::get<bool>(start);
        return v;
    }
    case Kind::Float: {
        auto v = std::make_unique<DBFloat>("k");
        v->Value = std::get<float>(start);
        return v;
    }
    case Kind::String: {
        auto v = std::make_unique<DBString>("k");
        v->Value = std::get<std::string>(start);
        return v;
    }
    }
    return nullptr;
}

TEST_F(DBVariables, ImportUpdatesEachKindByValueType) {
    const int64_t big = 5'000'000'000;
    // A value of an unusable type is handled in two ways: integer and flag variables keep their
    // value but write it again, while float and text variables ignore the import and write
    // nothing. A float accepts an int32_t but not an int64_t. An int64_t given to an integer keeps
    // its low 32 bits: 5000000000 - 4294967296 = 705032704.
    const std::vector<ImportCase> cases{
        {"int from int32", Kind::Int, 7, 5, 5, true},
        {"int from int64 cut to 32 bits", Kind::Int, 7, big, static_cast<int32_t>(big), true},
        {"int from float re-saves current", Kind::Int, 7, 1.5f, 7, true},
        {"int from text re-saves current", Kind::Int, 7, std::string("9"), 7, true},
        {"int from flag re-saves current", Kind::Int, 7, true, 7, true},
        {"int from none re-saves current", Kind::Int, 7, std::monostate{}, 7, true},
        {"flag from int32 1", Kind::Bool, false, 1, 1, true},
        {"flag from int32 2", Kind::Bool, true, 2, 0, true},
        {"flag from int64 1", Kind::Bool, false, int64_t{1}, 1, true},
        {"flag from flag", Kind::Bool, false, true, 1, true},
        {"flag from double re-saves current", Kind::Bool, true, 1.0, 1, true},
        {"float from float", Kind::Float, 2.5f, 1.25f, 1.25f, true},
        {"float from double narrowed", Kind::Float, 2.5f, 0.1, 0.1f, true},
        {"float from int32", Kind::Float, 2.5f, 3, 3.f, true},
        {"float from int64 ignored", Kind::Float, 2.5f, int64_t{3}, 2.5f, false},
        {"float from text ignored", Kind::Float, 2.5f, std::string("3"), 2.5f, false},
        {"float from flag ignored", Kind::Float, 2.5f, true, 2.5f, false},
        {"text from text", Kind::String, std::string("old"), std::string("new"), std::string("new"), true},
        {"text from int32 ignored", Kind::String, std::string("old"), 4, std::string("old"), false},
        {"text from none ignored", Kind::String, std::string("old"), std::monostate{}, std::string("old"),
         false},
    };
    for (const ImportCase& c : cases) {
        // Each case is a run of its own, with nothing registered yet.
        const GameContext run;
        DBManager::SetDatabase(&Db);
        // Declared after the context, so it is destroyed first, while the context it was
        // registered in still exists.
        const std::unique_ptr<IDBVariable> variable = MakeVariable(c.VariableKind, c.Start);
        // Registered by hand because OnEnable would also load, replacing the start value with the
        // entry that earlier cases left under "k" in the shared Prefs.
        DBManager::TrackVariable(variable.get(), "k");
        const int writesBefore = Db.Writes;

        DBManager::LoadJsonData(DBManager::Entries{{"k", c.Imported}});

        EXPECT_EQ(std::as_const(*variable).GetValue(), c.Expected) << c.Name;
        EXPECT_EQ(Db.Writes - writesBefore, c.Written ? 1 : 0) << c.Name;
    }
}

TEST_F(DBVariables, ExportGivesFlagsAsIntegers) {
    DBBool b("b", true);
    const IDBVariable& exported = b;
    // Comparing variants compares the alternative as well as the value, so an exported bool true
    // would not equal this int32_t 1.
    EXPECT_EQ(exported.GetValue(), DBValue(int32_t{1}));
    b.Value = false;
    EXPECT_EQ(exported.GetValue(), DBValue(int32_t{0}));
}

} // namespace
} // namespace tenfold
