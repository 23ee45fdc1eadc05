/*
 * Supplies tests of stored variables with a database that counts calls before passing them on, a
 * scoped collector of error lines, and a fixture that installs that database before each test.
 * Tests read the counters on Db and the stored entries in Prefs to tell a write from a save.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/variables/DBManager.h"
#include "game/variables/Database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenfold::test {

// Database over in-memory preferences that counts the writes and saves reaching it.
class CountingDatabase : public Database {
public:
    explicit CountingDatabase(engine::Prefs* prefs) : Database(prefs) {}

    bool Save() override {
        // Counted before forwarding, so a failed save counts as well.
        ++Saves;
        return Database::Save();
    }
    void SetInt(const std::string& key, int32_t value) override {
        ++Writes;
        Database::SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override {
        ++Writes;
        Database::SetFloat(key, value);
    }
    void SetBool(const std::string& key, bool value) override {
        ++Writes;
        Database::SetBool(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        ++Writes;
        Database::SetString(key, value);
    }

    int Saves = 0;
    int Writes = 0;
};

// Collects error lines while alive.
class ErrorCapture {
public:
    ErrorCapture() {
        _previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) {
                Lines.emplace_back(line);
            }
        });
    }
    // Puts back the sink it replaced, so nested captures have to end in the reverse order of their
    // creation.
    ~ErrorCapture() { engine::Log::SetSink(std::move(_previous)); }
    // The installed sink points at this object, and a copy would restore the previous sink a
    // second time.
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    std::vector<std::string> Lines;

private:
    engine::Log::Sink _previous;
};

// Each test starts as a fresh process would: empty registry, start constants, an empty store.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { DBManager::SetDatabase(&Db); }

    // Declared before Db, which takes its address, so it is destroyed later.
    engine::Prefs Prefs;
    CountingDatabase Db{&Prefs};
};

} // namespace tenfold::test
