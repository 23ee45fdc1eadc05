#pragma once

#include "engine/prefs/IPrefsStore.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences kept in one SQLite file (write-ahead log, one transaction per Commit). A file that is not
// a readable preferences database is moved aside to `<path>.damaged-<UTC time>` and replaced by an
// empty one; if no file can be used at all the store keeps nothing and every Commit fails.
class SqlitePrefsStore final : public IPrefsStore {
public:
    explicit SqlitePrefsStore(std::string path);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::map<std::string, PrefsValue> LoadAll() override;
    bool Commit(const Changes& changes, bool clearFirst) override;

    // False when no database file could be opened or made; changes then last only this session.
    bool IsPersistent() const { return _db != nullptr; }
    const std::string& Path() const { return _path; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    enum class OpenStatus { Ok, Damaged, Unavailable };
    struct OpenResult {
        OpenStatus status;
        std::string reason;
    };

    OpenResult Open();
    OpenResult Configure(bool existed);
    static OpenResult Classify(int code, bool existed, const std::string& message);
    bool PrepareAll();
    bool Prepare(Statement& statement, const char* sql);
    void Close();
    void Recover(const std::string& reason);
    bool Check(int code);
    bool Step(const Statement& statement);
    bool Write(const std::string& key, const std::optional<PrefsValue>& value);

    std::string _path;
    std::unique_ptr<sqlite3, DatabaseCloser> _db;
    Statement _begin;
    Statement _commit;
    Statement _rollback;
    Statement _upsert;
    Statement _delete;
    Statement _clear;
    Statement _select;
    std::string _lastError;
};

} // namespace engine
