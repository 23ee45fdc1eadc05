/*
 * Tests the in-memory side of preferences against a fake store that records what it is asked to
 * write. Prefs takes ownership of its store, so the fixture and the fake share one state object
 * through which a test seeds stored values, makes commits fail and inspects the commits. The tests
 * follow changes from the setters through Save into a commit, and check what stays pending when a
 * commit is refused.
 */
#include "engine/prefs/Prefs.h"

#include "engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

struct CommitCall {
    IPrefsStore::Changes changes;
    bool clearFirst;
};

// What the fake store holds and was asked; shared so a test can look at it after Prefs took the store.
struct FakeStoreState {
    std::map<std::string, PrefsValue> stored;
    std::vector<CommitCall> commits;
    bool refuse = false;
};

class FakeStore final : public IPrefsStore {
public:
    explicit FakeStore(std::shared_ptr<FakeStoreState> state) : _state(std::move(state)) {}

    std::map<std::string, PrefsValue> LoadAll() override { return _state->stored; }
    bool Commit(const Changes& changes, bool clearFirst) override {
        // The call is recorded before the answer is given, so refused commits count too: one
        // refusal followed by one success leaves two entries.
        _state->commits.push_back({changes, clearFirst});
        return !_state->refuse;
    }

private:
    std::shared_ptr<FakeStoreState> _state;
};

class PrefsTest : public ::testing::Test {
protected:
    Prefs MakePrefs() { return Prefs(std::make_unique<FakeStore>(_state)); }

    std::shared_ptr<FakeStoreState> _state = std::make_shared<FakeStoreState>();
};

TEST_F(PrefsTest, ReadOfMissingKeyOrOtherKindGivesDefault) {
    // No store is handed over here; the test needs only the values held in memory.
    Prefs prefs;
    prefs.SetInt("int", 7);
    prefs.SetFloat("float", 1.5f);
    prefs.SetString("string", "text");

    struct Case {
        const char* key;
        int32_t expectedInt;
        float expectedFloat;
        std::string expectedString;
    };
    const Case cases[] = {
        {"int", 7, -1.f, "default"},
        {"float", -1, 1.5f, "default"},
        {"string", -1, -1.f, "text"},
        {"missing", -1, -1.f, "default"},
    };
    // Each key is read as all three kinds. The entry "int" must give 7 as an integer but the
    // caller's defaults, -1 and "default", as the other two, so nothing is converted between
    // kinds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs.GetInt(c.key, -1), c.expectedInt);
        EXPECT_EQ(prefs.GetFloat(c.key, -1.f), c.expectedFloat);
        EXPECT_EQ(prefs.GetString(c.key, "default"), c.expectedString);
    }
}

TEST_F(PrefsTest, SettingAnotherKindReplacesTheEntry) {
    Prefs prefs;
    prefs.SetInt("key", 3);
    prefs.SetString("key", "now text");

    EXPECT_EQ(prefs.GetInt("key", -1), -1);
    EXPECT_EQ(prefs.GetString("key"), "now text");
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(prefs.GetString("key"), "now text");
}

TEST_F(PrefsTest, SaveHandsEveryChangeToOneCommit) {
    _state->stored = {{"old", int32_t{1}}, {"kept", std::string("stays")}};
    Prefs prefs = MakePrefs();
    EXPECT_EQ(prefs.GetInt("old"), 1);

    prefs.SetInt("a", 1);
    prefs.SetFloat("b", 2.5f);
    prefs.SetString("c", "three");
    // A second value for the same key replaces the pending one, so the commit must hold a single
    // "a" with 4 and no trace of 1.
    prefs.SetInt("a", 4);
    prefs.DeleteKey("old");
    ASSERT_TRUE(prefs.Save());

    ASSERT_EQ(_state->commits.size(), 1u);
    // In a change set a value means store it and nullopt means delete the key. "kept" was loaded
    // but not touched, so it must not appear.
    const IPrefsStore::Changes expected = {{"a", PrefsValue{int32_t{4}}},
                                           {"b", PrefsValue{2.5f}},
                                           {"c", PrefsValue{std::string("three")}},
                                           {"old", std::nullopt}};
    EXPECT_EQ(_state->commits[0].changes, expected);
    EXPECT_FALSE(_state->commits[0].clearFirst);
    EXPECT_FALSE(prefs.HasUnsavedChanges());

    // Nothing changed since: nothing to write.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(_state->commits.size(), 1u);
}

TEST_F(PrefsTest, RefusedSaveKeepsChangesForTheNextTryAndLogs) {
    Prefs prefs = MakePrefs();
    test::LogCapture log;
    _state->refuse = true;
    prefs.SetInt("first", 1);

    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(prefs.GetInt("first"), 1);

    _state->refuse = false;
    prefs.SetInt("second", 2);
    ASSERT_TRUE(prefs.Save());
    ASSERT_EQ(_state->commits.size(), 2u);
    // The retry must carry the change from the refused save together with the one made since, in a
    // single commit.
    const IPrefsStore::Changes expected = {{"first", PrefsValue{int32_t{1}}},
                                           {"second", PrefsValue{int32_t{2}}}};
    EXPECT_EQ(_state->commits[1].changes, expected);
}

// A store in trouble refuses save after save; the log gets one line per run of refusals, not one a save.
TEST_F(PrefsTest, RefusalsInARowAreLoggedOnce) {
    Prefs prefs = MakePrefs();
    test::LogCapture log;
    _state->refuse = true;
    for (int i = 0; i < 5; ++i) {
        prefs.SetInt("n", i);
        EXPECT_FALSE(prefs.Save());
    }
    // Five refusals in a row give one line. The successful save below ends that run, so the next
    // refusal is logged again and the total becomes 2.
    EXPECT_EQ(log.Errors().size(), 1u);
    _state->refuse = false;
    ASSERT_TRUE(prefs.Save());
    _state->refuse = true;
    prefs.SetInt("n", 9);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(PrefsTest, DeleteAllClearsMemoryAndTheStoreOnNextSaveOnly) {
    _state->stored = {{"x", int32_t{1}}, {"y", 2.f}};
    Prefs prefs = MakePrefs();
    prefs.SetInt("pending", 5);
    prefs.DeleteAll();

    EXPECT_FALSE(prefs.HasKey("x"));
    // A value set but not yet saved is dropped by DeleteAll just like the loaded ones.
    EXPECT_FALSE(prefs.HasKey("pending"));
    EXPECT_EQ(prefs.GetFloat("y", -1.f), -1.f);
    EXPECT_TRUE(prefs.HasUnsavedChanges());

    // A refused save must not lose the pending clear.
    _state->refuse = true;
    prefs.SetInt("z", 3);
    test::LogCapture log;
    EXPECT_FALSE(prefs.Save());
    _state->refuse = false;
    ASSERT_TRUE(prefs.Save());
    ASSERT_EQ(_state->commits.size(), 2u);
    // Entry 0 is the refused commit and entry 1 the retry. The clear and the new "z" travel
    // together, and "pending" is absent because DeleteAll discarded it.
    EXPECT_TRUE(_state->commits[1].clearFirst);
    EXPECT_EQ(_state->commits[1].changes, (IPrefsStore::Changes{{"z", PrefsValue{int32_t{3}}}}));

    prefs.SetInt("w", 4);
    ASSERT_TRUE(prefs.Save());
    // The clear is used up by the commit that succeeded; if it were sent again, this save would
    // wipe "z" from the store.
    EXPECT_FALSE(_state->commits.back().clearFirst);
}

} // namespace
} // namespace engine
