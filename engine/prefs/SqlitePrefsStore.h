#pragma once

#include "engine/prefs/IPrefsStore.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences kept in one SQLite file (write-ahead log, one transaction per Commit).
//
// Damage and trouble are kept apart. Only a file that SQLite calls not a database or corrupt, that fails
// its integrity check or whose table does not fit is damaged: it is moved aside to
// `<path>.damaged-<UTC time>` and replaced by an empty one. Anything else (a full disk, an I/O error, a
// read-only folder or file, a file that cannot be opened, a lock held by another program) is trouble: the
// file stays as it is, is read through a read-only connection when it can be, and saving is off; each
// later save tries to open it for writing again, so a freed disk recovers without a restart. When the
// file could not be read completely, saving stays off for the session, so that what was not read is never
// overwritten.
//
// Stored rows that cannot be read, and entries handed to KeepAside, are copied to the table
// `prefs_rejected` in the transaction that first replaces or deletes them.
class SqlitePrefsStore final : public IPrefsStore {
public:
    static constexpr const char* REJECTED_TABLE = "prefs_rejected";

    explicit SqlitePrefsStore(std::string path);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::map<std::string, PrefsValue> LoadAll() override;
    bool Commit(const Changes& changes, bool clearFirst) override;
    bool CommitDurably(const Changes& changes, bool clearFirst) override;
    void KeepAside(const std::string& key, const std::string& reason) override;
    std::optional<PrefsSavingProblem> SavingProblem() const override;

    // True while a writable database file is open.
    bool IsPersistent() const { return _db != nullptr && !_readOnly; }
    const std::string& Path() const { return _path; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    enum class OpenStatus { Ok, Damaged, Trouble };
    // What went wrong, in the player's words and in SQLite's.
    struct Trouble {
        std::string Reason;
        std::string Detail;
        bool Busy = false;
        bool operator==(const Trouble&) const = default;
    };
    struct OpenResult {
        OpenStatus Status = OpenStatus::Ok;
        Trouble Problem;
    };

    OpenResult OpenWritable(int busyTimeoutMs);
    OpenResult Configure(bool existed);
    OpenResult Fail(int code, bool existed, const std::string& message) const;
    bool OpenReadOnly();
    bool OpenReadOnlyWith(const std::string& uri);
    void StartWithoutSaving(const Trouble& trouble);
    bool PrepareAll();
    bool Prepare(Statement& statement, const char* sql);
    void Close();
    void Recover(const std::string& reason);
    bool Reopen();
    bool CommitWith(const Changes& changes, bool clearFirst, bool durably);
    bool WriteAll(const Changes& changes, bool clearFirst);
    bool CopyRowsAside(const Changes& changes, bool clearFirst);
    void NoteFailedCommit(size_t changeCount);
    void NoteTrouble(const Trouble& trouble, const std::string& what);
    void NoteSavingWorks();
    void StopRetrying(const std::string& why);
    bool Check(int code);
    bool Step(const Statement& statement);
    bool Write(const std::string& key, const std::optional<PrefsValue>& value);

    std::string _path;
    std::unique_ptr<sqlite3, DatabaseCloser> _db;
    // The connection only reads (saving is off); LoadAll is all it is for.
    bool _readOnly = false;
    Statement _begin;
    Statement _commit;
    Statement _rollback;
    Statement _upsert;
    Statement _delete;
    Statement _clear;
    Statement _select;
    Statement _syncFull;
    Statement _syncNormal;
    int _lastCode = 0;
    int _lastErrno = 0;
    std::string _lastError;
    // Set while changes are not reaching the disk.
    std::optional<Trouble> _trouble;
    // False once retrying could overwrite stored progress this session has not read.
    bool _mayRetry = true;
    // Key -> why its stored row is kept aside before it is first replaced.
    std::map<std::string, std::string> _keepAside;
    std::vector<std::string> _keptAsideInCommit;
};

} // namespace engine
