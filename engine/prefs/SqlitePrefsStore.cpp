/*
 * Stores preferences as rows of one SQLite table and lets the game go on when the file cannot be
 * used. Construction opens the file for writing, or moves a damaged one aside and starts a fresh
 * one, or falls back to reading only. Loading turns rows into values and notes those it could not
 * take as stored; the commit that replaces such a row first copies it to a second table. A commit
 * is a single transaction and, without a writable connection, begins by trying to reopen the file.
 * Failed steps leave their code, errno and message in shared members, which the trouble report
 * reads afterwards.
 */
#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Stored in the `kind` column; never renumber.
enum class DBKind : int { Int = 1, Float = 2, String = 3 };

// Long enough for another program's short write, short enough that a locked store never stalls the game
// for long. Saves made while the store is in trouble do not wait at all.
constexpr int OPEN_BUSY_TIMEOUT_MS = 250;
constexpr int RETRY_BUSY_TIMEOUT_MS = 0;
// Counted in bytes; longer stored text is cut here and ends in "..." in the log.
constexpr size_t SHOWN_TEXT_LENGTH = 40;
// SQLite forms the names of its companion files by adding these to the database path, so whatever
// renames the database must handle them too.
constexpr const char* SIBLING_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// The three value columns may be NULL because a row fills only the one that its kind selects.
constexpr const char* CREATE_TABLE_SQL = "CREATE TABLE IF NOT EXISTS prefs("
                                         "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                                         "ivalue INTEGER, fvalue REAL, svalue TEXT)";
// Columns without a declared type keep whatever the row held, a blob as a blob.
constexpr const char* CREATE_REJECTED_SQL = "CREATE TABLE IF NOT EXISTS prefs_rejected("
                                            "key, kind, ivalue, fvalue, svalue, reason TEXT, kept_at TEXT)";
// The copy runs inside the database, so a value the game cannot read is kept without passing
// through C++ types. A key that has no row copies nothing and still counts as success.
constexpr const char* COPY_ASIDE_SQL =
    "INSERT INTO prefs_rejected(key, kind, ivalue, fvalue, svalue, reason, kept_at) "
    "SELECT key, kind, ivalue, fvalue, svalue, ?2, strftime('%Y-%m-%dT%H:%M:%SZ', 'now') "
    "FROM prefs WHERE key = ?1";
// All value columns are replaced, not just the one in use. When a key changes from text to
// integer, ?5 is left unbound, which SQLite treats as NULL, and the old text disappears from the
// row.
constexpr const char* UPSERT_SQL =
    "INSERT INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue, "
    "fvalue = excluded.fvalue, svalue = excluded.svalue";
constexpr const char* SELECT_SQL = "SELECT key, kind, ivalue, fvalue, svalue FROM prefs";
// Yields "0" or "1" as text through RunSql, which tells an empty or new file from one that already
// has the table.
constexpr const char* HAS_TABLE_SQL =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'";

struct SqlResult {
    // Stays SQLITE_OK after a complete run; SQLITE_DONE is not passed on, so callers compare with
    // SQLITE_OK.
    int code = SQLITE_OK;
    std::string firstValue;
    std::string error;
};

// Runs one fixed statement to the end, keeping the first column of its first row (pragmas report there).
SqlResult RunSql(sqlite3* db, const char* sql) {
    SqlResult result;
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    bool firstRow = true;
    // The first pass enters with SQLITE_OK from the prepare, later ones with SQLITE_ROW. A failed
    // prepare skips the loop and is reported below like a failed step.
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW && firstRow) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // Copied at once, because the text belongs to the statement and is gone after the next
            // step.
            result.firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            firstRow = false;
        }
    }
    if (code != SQLITE_DONE) {
        result.code = code;
        // Read before the statement is finalized and before another call on this connection can
        // replace the message.
        result.error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return result;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // Looks at the link itself and not at its target, so a dangling symbolic link still counts as
    // a name in use.
    return fs::exists(fs::symlink_status(path, ec));
}

// A write-ahead log with frames in it: committed changes that the file itself does not hold yet.
bool HasLiveLog(const std::string& path) {
    std::error_code ec;
    const std::string log = path + "-wal";
    return fs::is_regular_file(log, ec) && fs::file_size(log, ec) > 0;
}

bool IsDamage(int code) {
    // The low byte of an extended code is its primary code. SQLITE_CORRUPT_INDEX is 779, and 779 &
    // 0xff gives 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The player's words for what stands in the way of saving; the file's path follows them on screen.
std::string ReasonFor(int code, int systemErrno) {
    const int primary = code & 0xff;
    // The tests run from the most telling cause to the vaguest. An I/O error with errno ENOSPC is
    // thus reported as a full disk and does not reach the SQLITE_IOERR case at the end.
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT) {
        return "the disk is full";
    }
    if (systemErrno == EROFS) {
        return "the disk is read-only";
    }
    // Compares the whole extended code, and must come before the test of the primary code
    // SQLITE_READONLY, which would match it as well and blame the file.
    if (code == SQLITE_READONLY_DIRECTORY) {
        return "the data folder is read-only";
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        return "another program is using it";
    }
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || systemErrno == EACCES ||
        systemErrno == EPERM) {
        return "the save file may not be written";
    }
    switch (primary) {
    case SQLITE_CANTOPEN:
        return "the save file cannot be opened";
    case SQLITE_IOERR:
        return "the disk reported an error";
    case SQLITE_NOMEM:
        return "the system is out of memory";
    default:
        return "the save file cannot be written";
    }
}

std::string DetailFor(int code, int systemErrno, const std::string& message) {
    std::string detail = message + "; SQLite code " + std::to_string(code);
    // An errno of 0 means the system reported nothing, so that part is left out.
    if (systemErrno != 0) {
        detail += ", errno " + std::to_string(systemErrno) + " (" + std::strerror(systemErrno) + ")";
    }
    return detail;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32] = {};
    // Gives 16 characters without colons or spaces, so the stamp can be part of a file name.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool NameTaken(const std::string& name) {
    if (Exists(name)) {
        return true;
    }
    // MoveAside renames the siblings to this name plus the same suffixes, and a rename replaces an
    // existing file. A name is therefore free only if its sibling names are free too.
    for (const char* suffix : SIBLING_SUFFIXES) {
        if (Exists(name + suffix)) {
            return true;
        }
    }
    return false;
}

std::string FreeDamagedName(const std::string& path) {
    const std::string base = path + ".damaged-" + UtcStamp();
    std::string name = base;
    // A second damaged file within the same second gets "-2" after the stamp, a third one "-3".
    for (int counter = 2; NameTaken(name); ++counter) {
        name = base + "-" + std::to_string(counter);
    }
    return name;
}

// Moves the file and its journal siblings together, so the copy can still be opened as it was. A
// sibling left behind would be replayed into the fresh database, so that counts as a failure too.
bool MoveAside(const std::string& path, const std::string& target, std::string& error) {
    std::error_code ec;
    // The database goes first: if this rename fails, nothing has been moved yet.
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : SIBLING_SUFFIXES) {
        const std::string sibling = path + suffix;
        if (!Exists(sibling)) {
            continue;
        }
        fs::rename(sibling, target + suffix, ec);
        if (ec) {
            error = "cannot move " + sibling + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// A file name as an SQLite URI path: everything but unreserved characters and '/' is percent-encoded.
std::string UriPath(const std::string& path) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        // std::isalnum is undefined for negative values, which a plain char can have for bytes
        // above 127.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain =
            std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += c;
            continue;
        }
        // A '?', '#' or '%' in a folder name would otherwise be read as URI syntax. A space is
        // 0x20, its halves are 2 and 0, so "/a b" becomes "file:/a%20b".
        uri += '%';
        uri += HEX[byte >> 4];
        uri += HEX[byte & 0xf];
    }
    return uri;
}

std::optional<std::string> ReadText(sqlite3_stmt* row, int column) {
    // The type is checked before the text is fetched, because sqlite3_column_text would convert a
    // number to text and hide that the row holds the wrong kind.
    if (sqlite3_column_type(row, column) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    // The length comes from SQLite and not from a terminator, so text with zero bytes inside is
    // read whole. The size is asked for after the text, when it refers to that form of the value.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)));
}

// What a column holds, for the log: "the text 'seven'", "a blob of 4 bytes".
std::string DescribeColumn(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
        return "the integer " + std::to_string(sqlite3_column_int64(row, column));
    case SQLITE_FLOAT: {
        char text[32] = {};
        // std::to_chars writes the shortest text that reads back as the same number and adds no
        // terminator, hence the end pointer in the next line.
        const auto written = std::to_chars(text, text + sizeof text, sqlite3_column_double(row, column));
        return "the number " + std::string(text, written.ptr);
    }
    case SQLITE_TEXT: {
        std::string text = ReadText(row, column).value_or("");
        if (text.size() > SHOWN_TEXT_LENGTH) {
            text = text.substr(0, SHOWN_TEXT_LENGTH) + "...";
        }
        return "the text '" + text + "'";
    }
    case SQLITE_BLOB:
        return "a blob of " + std::to_string(sqlite3_column_bytes(row, column)) + " bytes";
    default:
        return "nothing";
    }
}

// One stored row as the store reads it: the value it gives (if any) and, when the row is not used
// exactly as stored, why.
struct RowRead {
    // A value alone is used as stored. A value with a problem was adjusted, as a clamped integer
    // is. A problem alone means the row gives no entry.
    std::optional<PrefsValue> Value;
    std::string Problem;
};

RowRead ReadInt(sqlite3_stmt* row) {
    // The column numbers here and in the readers below follow the order in SELECT_SQL: key 0, kind
    // 1, ivalue 2, fvalue 3, svalue 4. Changing that list means changing them as well.
    if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) {
        return {std::nullopt, "an integer entry holding " + DescribeColumn(row, 2)};
    }
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    constexpr sqlite3_int64 LOW = std::numeric_limits<int32_t>::min();
    constexpr sqlite3_int64 HIGH = std::numeric_limits<int32_t>::max();
    // SQLite integers have 64 bits. A stored 3000000000 is read as 2147483647, and since that
    // differs from the stored number the row is reported and kept aside before it is replaced.
    const auto fitted = static_cast<int32_t>(std::clamp(value, LOW, HIGH));
    if (fitted != value) {
        return {PrefsValue{fitted}, "the integer " + std::to_string(value) + " is beyond 32 bits; read as " +
                                        std::to_string(fitted)};
    }
    return {PrefsValue{fitted}, {}};
}

RowRead ReadFloat(sqlite3_stmt* row) {
    const int type = sqlite3_column_type(row, 3);
    // SQLite keeps NaN as NULL, so NULL is how a NaN comes back.
    if (type == SQLITE_NULL) {
        return {PrefsValue{std::numeric_limits<float>::quiet_NaN()}, {}};
    }
    // Whole numbers are accepted as well as real ones, as they convert to a float without being
    // misread. Text and blobs are refused.
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
        return {std::nullopt, "a number entry holding " + DescribeColumn(row, 3)};
    }
    return {PrefsValue{static_cast<float>(sqlite3_column_double(row, 3))}, {}};
}

RowRead ReadValue(sqlite3_stmt* row) {
    // A kind that is not a number converts to 0, which matches no DBKind and ends at the last
    // return. The cast is valid for any int because DBKind has int as its fixed underlying type.
    const int kind = sqlite3_column_int(row, 1);
    switch (static_cast<DBKind>(kind)) {
    case DBKind::Int:
        return ReadInt(row);
    case DBKind::Float:
        return ReadFloat(row);
    case DBKind::String: {
        std::optional<std::string> text = ReadText(row, 4);
        if (!text) {
            return {std::nullopt, "a text entry holding " + DescribeColumn(row, 4)};
        }
        return {PrefsValue{std::move(*text)}, {}};
    }
    }
    return {std::nullopt, "an entry of unknown kind " + std::to_string(kind)};
}

} // namespace

void SqlitePrefsStore::DatabaseCloser::operator()(sqlite3* db) const {
    // Unlike sqlite3_close, this one does not refuse while statements are still open; it puts off
    // the real close until the last of them is finalized.
    sqlite3_close_v2(db);
}

void SqlitePrefsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefsStore::SqlitePrefsStore(std::string path) : _path(std::move(path)) {
    // Ends in one of three ways: ready for writing, open for reading only, or without a
    // connection. In the last two _trouble says why. Recover deals with its own failures, so
    // nothing follows it.
    const OpenResult result = OpenWritable(OPEN_BUSY_TIMEOUT_MS);
    if (result.Status == OpenStatus::Damaged) {
        Recover(result.Problem.Detail);
        return;
    }
    if (result.Status == OpenStatus::Trouble) {
        StartWithoutSaving(result.Problem);
    }
}

SqlitePrefsStore::~SqlitePrefsStore() {
    Close();
}

std::map<std::string, PrefsValue> SqlitePrefsStore::LoadAll() {
    std::map<std::string, PrefsValue> entries;
    // A file opened for reading only that has no preferences table leaves _select empty, which
    // simply means there are no entries.
    if (!_db || !_select) {
        return entries;
    }
    sqlite3_stmt* row = _select.get();
    int keyless = 0;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(row)) == SQLITE_ROW) {
        std::optional<std::string> key = ReadText(row, 0);
        if (!key) {
            ++keyless;
            continue;
        }
        RowRead read = ReadValue(row);
        if (!read.Problem.empty()) {
            Log::Warning("Stored preference '" + *key + "' in " + _path + " is " + read.Problem +
                         (read.Value ? "" : "; ignored") + "; the row stays as it is and is copied to " +
                         REJECTED_TABLE + " before it is replaced");
            // The first reason noted for a key stays. The row itself is not touched until a commit
            // replaces or deletes it.
            _keepAside.try_emplace(*key, read.Problem);
        }
        // An adjusted value is used by the game and its row is still marked above, so the original
        // number is not lost when the key is next written.
        if (read.Value) {
            entries.emplace(std::move(*key), std::move(*read.Value));
        }
    }
    // Copied before the reset and the calls after it, which may replace the connection's message.
    const std::string error = sqlite3_errmsg(_db.get());
    sqlite3_reset(row);
    if (keyless > 0) {
        Log::Warning("Ignored " + std::to_string(keyless) + " stored preferences in " + _path +
                     " whose key is not text");
    }
    if (code != SQLITE_DONE && !_readOnly && IsDamage(code)) {
        Recover(error);
        // The entries read so far are dropped on purpose. The damaged file is no longer used as
        // the store, and Prefs relies on its memory matching what the store holds.
        return {};
    }
    if (code != SQLITE_DONE) {
        // What was not read would be overwritten by this session's defaults: nothing is written at all.
        const Trouble trouble{ReasonFor(code, sqlite3_system_errno(_db.get())),
                              DetailFor(code, sqlite3_system_errno(_db.get()), error)};
        NoteTrouble(trouble, "Could not read all stored preferences from " + _path);
        // Stops Reopen for the rest of this object's life. Otherwise a later save could write
        // defaults over rows that were never read.
        StopRetrying("what could not be read is not overwritten");
        Close();
        return entries;
    }
    // Everything has been read, so the read-only connection has done its work. The next commit
    // goes through Reopen and tries for a writable one.
    if (_readOnly) {
        Close();
    }
    return entries;
}

bool SqlitePrefsStore::Commit(const Changes& changes, bool clearFirst) {
    return CommitWith(changes, clearFirst, false);
}

bool SqlitePrefsStore::CommitDurably(const Changes& changes, bool clearFirst) {
    return CommitWith(changes, clearFirst, true);
}

void SqlitePrefsStore::KeepAside(const std::string& key, const std::string& reason) {
    // Only a note is made here. CopyRowsAside does the copying in the commit that changes the key,
    // and a reason already noted by LoadAll is not replaced.
    _keepAside.try_emplace(key, reason);
}

std::optional<PrefsSavingProblem> SqlitePrefsStore::SavingProblem() const {
    if (!_trouble) {
        return std::nullopt;
    }
    // Only the plain reason and the path go to the player; the technical detail stays in the log.
    return PrefsSavingProblem{_trouble->Reason, _path};
}

bool SqlitePrefsStore::CommitWith(const Changes& changes, bool clearFirst, bool durably) {
    // A reopened connection is used for this same commit, so the save that finds the trouble gone
    // also writes the changes that piled up.
    if (!IsPersistent() && !Reopen()) {
        return false;
    }
    // SQLite refuses to change the synchronous level inside a transaction, so this step and the
    // one that sets it back must stay outside WriteAll.
    if (durably && !Step(_syncFull)) {
        NoteFailedCommit(changes.size());
        return false;
    }
    const bool written = WriteAll(changes, clearFirst);
    // Runs after a failed write too. A step that succeeds leaves the recorded failure alone, so
    // NoteFailedCommit can still report why WriteAll failed.
    if (durably) {
        Step(_syncNormal);
    }
    if (!written) {
        NoteFailedCommit(changes.size());
        return false;
    }
    // The notes are dropped only after the commit went through. After a rollback the copies are
    // gone as well, so the notes must remain for the next attempt.
    for (const std::string& key : _keptAsideInCommit) {
        Log::Info("Kept a copy of the stored '" + key + "' in the table " + REJECTED_TABLE + " of " + _path +
                  " before replacing it");
        _keepAside.erase(key);
    }
    NoteSavingWorks();
    return true;
}

bool SqlitePrefsStore::WriteAll(const Changes& changes, bool clearFirst) {
    // The order matters: rows are copied aside while they still exist, and the table is emptied
    // before the changes are written, or the clear would delete them too. The first failure skips
    // everything after it.
    bool written = Step(_begin) && CopyRowsAside(changes, clearFirst) && (!clearFirst || Step(_clear));
    for (auto it = changes.begin(); written && it != changes.end(); ++it) {
        written = Write(it->first, it->second);
    }
    if (written && Step(_commit)) {
        return true;
    }
    // Zero means a transaction is still open, for example after a COMMIT that found the file busy.
    // If BEGIN failed, or SQLite already rolled back by itself, there is nothing to undo and
    // ROLLBACK would only add an error.
    if (sqlite3_get_autocommit(_db.get()) == 0) {
        const int code = _lastCode;
        const int systemErrno = _lastErrno;
        const std::string error = _lastError;
        Step(_rollback);
        // The failure is what counts, not how the rollback went.
        _lastCode = code;
        _lastErrno = systemErrno;
        _lastError = error;
    }
    return false;
}

bool SqlitePrefsStore::CopyRowsAside(const Changes& changes, bool clearFirst) {
    _keptAsideInCommit.clear();
    for (const auto& [key, reason] : _keepAside) {
        // A clear affects every row, so then all noted keys are copied, not just those among the
        // changes.
        if (clearFirst || changes.contains(key)) {
            _keptAsideInCommit.push_back(key);
        }
    }
    if (_keptAsideInCommit.empty()) {
        return true;
    }
    // Created only when a row has to be kept. This runs inside the transaction of WriteAll, so a
    // rollback removes the new table again.
    const SqlResult table = RunSql(_db.get(), CREATE_REJECTED_SQL);
    if (table.code != SQLITE_OK) {
        // The code is known to be a failure here; Check is called to record it for the report and
        // returns false.
        return Check(table.code);
    }
    Statement copy;
    if (!Prepare(copy, COPY_ASIDE_SQL)) {
        return false;
    }
    for (const std::string& key : _keptAsideInCommit) {
        const std::string& reason = _keepAside.at(key);
        const bool bound = Check(sqlite3_bind_text(copy.get(), 1, key.data(), static_cast<int>(key.size()),
                                                   SQLITE_TRANSIENT)) &&
                           Check(sqlite3_bind_text(copy.get(), 2, reason.data(),
                                                   static_cast<int>(reason.size()), SQLITE_TRANSIENT));
        if (!bound || !Step(copy)) {
            return false;
        }
    }
    return true;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::OpenWritable(int busyTimeoutMs) {
    // Lets the function be called again at any time: Recover and Reopen both use it to replace
    // whatever was open.
    Close();
    const fs::path file{_path};
    std::string folderError;
    // A bare file name has no parent, and EnsureFolder would reject the empty path.
    if (file.has_parent_path() && !EnsureFolder(file.parent_path().string(), &folderError)) {
        return {OpenStatus::Trouble, {"the data folder cannot be made", folderError}};
    }
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Remembered before SQLite creates the file, because Fail calls a file damaged only if it was
    // there beforehand.
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) {
        return {OpenStatus::Trouble, {"the save file cannot be opened", "it is not a regular file"}};
    }
    // Opened anyway, SQLite would fall back to reading and make its log files as read-only as the file,
    // and they would outlive the trouble.
    if (existed && faccessat(AT_FDCWD, _path.c_str(), W_OK, AT_EACCESS) != 0) {
        // Saved at once, as building the strings below may change errno.
        const int error = errno;
        return {OpenStatus::Trouble,
                {ReasonFor(SQLITE_READONLY, error),
                 DetailFor(SQLITE_READONLY, error, "the file may not be written")}};
    }
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(
        _path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    // Taken over before the code is checked: SQLite usually returns a handle even when opening
    // fails, and it has to be closed. Only without enough memory is there none, which the fallback
    // to sqlite3_errstr covers.
    _db.reset(db);
    if (code != SQLITE_OK) {
        return Fail(code, existed, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return Configure(existed);
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Configure(bool existed) {
    sqlite3* db = _db.get();
    sqlite3_extended_result_codes(db, 1);
    // Closing must not checkpoint into a file that is about to be moved aside as damaged.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Read first: a file that is not a database fails here before anything is written to it.
    const SqlResult check = RunSql(db, "PRAGMA quick_check");
    if (check.code != SQLITE_OK) {
        return Fail(check.code, existed, check.error);
    }
    // The check can finish without an error code and still list faults as rows; a sound file gives
    // the single row "ok".
    if (check.firstValue != "ok") {
        return {OpenStatus::Damaged, {"", "integrity check failed: " + check.firstValue}};
    }
    // An existing table must fit before the file is touched: switching to WAL rewrites its header.
    const SqlResult table = RunSql(db, HAS_TABLE_SQL);
    if (table.code != SQLITE_OK) {
        return Fail(table.code, existed, table.error);
    }
    const bool hasTable = table.firstValue != "0";
    // The statements name the table and its columns, so compiling them is the test of its shape.
    // Without a table they cannot compile yet and are prepared further down, after it is created.
    if (hasTable && !PrepareAll()) {
        // A table of another shape is a file of another program (or of a broken one).
        const int code = sqlite3_extended_errcode(db);
        // SQLITE_ERROR is what a missing column gives. Other codes, such as a busy file, say
        // nothing about the shape and go through Fail.
        if ((code & 0xff) == SQLITE_ERROR) {
            return {OpenStatus::Damaged, {"", "no usable preferences table: " + _lastError}};
        }
        return Fail(code, existed, _lastError);
    }
    // Opened, but the system lets this process only read it.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Fail(SQLITE_READONLY, existed, "the file is open for reading only");
    }
    const SqlResult mode = RunSql(db, "PRAGMA journal_mode=WAL");
    if (mode.code != SQLITE_OK) {
        return Fail(mode.code, existed, mode.error);
    }
    if (mode.firstValue != "wal") {
        return {OpenStatus::Trouble,
                {"the save file cannot be written",
                 "cannot use write-ahead logging, journal mode is " + mode.firstValue}};
    }
    for (const char* sql : {"PRAGMA synchronous=NORMAL", CREATE_TABLE_SQL}) {
        const SqlResult result = RunSql(db, sql);
        if (result.code != SQLITE_OK) {
            return Fail(result.code, existed, result.error);
        }
    }
    if (!hasTable && !PrepareAll()) {
        return Fail(sqlite3_extended_errcode(db), existed, _lastError);
    }
    // The file has passed all checks, so closing may again move the log's contents into it. The
    // early returns above leave this switched off.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {OpenStatus::Ok, {}};
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Fail(int code, bool existed,
                                                    const std::string& message) const {
    // Asks the connection for its errno, so Fail has to run before Close. There is no connection
    // if the open returned no handle.
    const int systemErrno = _db ? sqlite3_system_errno(_db.get()) : 0;
    const std::string detail = DetailFor(code, systemErrno, message);
    // Only SQLite's own verdict on the bytes makes a file damaged; everything else may pass.
    if (existed && IsDamage(code)) {
        // The player's reason stays empty, since at start the file is moved aside and only the
        // detail is logged; Reopen fills the reason in.
        return {OpenStatus::Damaged, {"", detail}};
    }
    const int primary = code & 0xff;
    return {OpenStatus::Trouble,
            {ReasonFor(code, systemErrno), detail, primary == SQLITE_BUSY || primary == SQLITE_LOCKED}};
}

void SqlitePrefsStore::StartWithoutSaving(const Trouble& trouble) {
    Close();
    _trouble = trouble;
    std::string outcome;
    // With no file there is nothing that a later save could overwrite, so retrying stays allowed.
    if (!Exists(_path)) {
        outcome = "nothing is stored there yet";
    } else if (OpenReadOnly()) {
        outcome = "the file is kept as it is and was opened for reading only";
    } else {
        outcome = "the file is kept as it is but could not be read either";
        // Prefs will start without the stored entries. A retry that got through would write over
        // progress nobody has read, so retrying ends here.
        _mayRetry = false;
    }
    const std::string next = _mayRetry
                                 ? "progress is not saved until a save gets through (each save tries again)"
                                 : "saving stays off until the next start, so that the stored "
                                   "progress that was not read is not overwritten";
    Log::Error("Stored preferences at " + _path + " cannot be written: " + trouble.Reason + " (" +
               trouble.Detail + "); " + outcome + "; " + next);
}

bool SqlitePrefsStore::OpenReadOnly() {
    const std::string uri = UriPath(_path);
    // While no write-ahead log holds changes the file lacks, the file alone is the whole store: read it
    // without locks or shared memory, which makes no files next to it. Otherwise the log must be read too.
    if (!HasLiveLog(_path)) {
        return OpenReadOnlyWith(uri + "?mode=ro&immutable=1");
    }
    return OpenReadOnlyWith(uri + "?mode=ro");
}

bool SqlitePrefsStore::OpenReadOnlyWith(const std::string& uri) {
    Close();
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    _db.reset(db);
    // Must follow Close, which sets the flag back to false. The failure paths below call Close
    // again and so clear it too.
    _readOnly = true;
    if (code != SQLITE_OK) {
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, OPEN_BUSY_TIMEOUT_MS);
    const SqlResult check = RunSql(db, "PRAGMA quick_check");
    const SqlResult table = check.code == SQLITE_OK && check.firstValue == "ok"
                                ? RunSql(db, HAS_TABLE_SQL)
                                : SqlResult{SQLITE_ERROR, {}, {}};
    const bool readable =
        table.code == SQLITE_OK && (table.firstValue == "0" || Prepare(_select, SELECT_SQL));
    if (!readable) {
        Close();
    }
    return readable;
}

bool SqlitePrefsStore::PrepareAll() {
    // Stops at the first statement that does not compile, and Check has then recorded the reason.
    // The table must exist by now.
    return Prepare(_begin, "BEGIN IMMEDIATE") && Prepare(_commit, "COMMIT") &&
           Prepare(_rollback, "ROLLBACK") && Prepare(_upsert, UPSERT_SQL) &&
           Prepare(_delete, "DELETE FROM prefs WHERE key = ?1") && Prepare(_clear, "DELETE FROM prefs") &&
           Prepare(_select, SELECT_SQL) && Prepare(_syncFull, "PRAGMA synchronous=FULL") &&
           Prepare(_syncNormal, "PRAGMA synchronous=NORMAL");
}

bool SqlitePrefsStore::Prepare(Statement& statement, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    // Releases the statement held before. After a failure raw is null, so no old statement remains
    // in use.
    statement.reset(raw);
    return Check(code);
}

void SqlitePrefsStore::Close() {
    // Statements go before the connection: with one left, sqlite3_close_v2 would keep the file
    // open behind the scenes while Recover renames it. _trouble, _mayRetry and the keys to keep
    // aside are left alone and carry over to the next connection.
    for (Statement* statement :
         {&_begin, &_commit, &_rollback, &_upsert, &_delete, &_clear, &_select, &_syncFull, &_syncNormal}) {
        statement->reset();
    }
    _db.reset();
    _readOnly = false;
}

void SqlitePrefsStore::Recover(const std::string& reason) {
    Close();
    const std::string target = FreeDamagedName(_path);
    const std::string problem = "Stored preferences at " + _path + " could not be read (" + reason + ")";
    std::string moveError;
    if (!MoveAside(_path, target, moveError)) {
        // The damaged file stays where it is; later saves would find it damaged again.
        _trouble = Trouble{"the save file is damaged", moveError};
        _mayRetry = false;
        Log::Error(problem + " and could not be moved aside (" + moveError +
                   "); preferences will not be saved this session");
        return;
    }
    // The old file is out of the way, so this normally creates an empty database under the same
    // path.
    const OpenResult fresh = OpenWritable(OPEN_BUSY_TIMEOUT_MS);
    if (fresh.Status != OpenStatus::Ok) {
        Close();
        // _mayRetry is not cleared, unlike after a failed move: the old data now lies under
        // another name, so a later save cannot overwrite it.
        _trouble = fresh.Problem;
        Log::Error(problem + "; moved aside to " + target + "; a new store could not be made (" +
                   fresh.Problem.Detail +
                   "); progress is not saved until a save gets through (each save "
                   "tries again)");
        return;
    }
    Log::Error(problem + "; moved aside to " + target + "; starting with an empty store");
}

bool SqlitePrefsStore::Reopen() {
    if (!_mayRetry) {
        return false;
    }
    // With a timeout of 0 a save fails at once if the file is locked. NoteSavingWorks restores the
    // longer wait after the first commit that succeeds.
    const OpenResult result = OpenWritable(RETRY_BUSY_TIMEOUT_MS);
    if (result.Status == OpenStatus::Ok) {
        return true;
    }
    Close();
    // A file that went bad while the game ran is left for the next start to judge.
    Trouble trouble = result.Problem;
    if (result.Status == OpenStatus::Damaged) {
        // A Damaged result comes with an empty reason, and the player needs some words to read.
        trouble.Reason = "the save file is damaged";
    }
    NoteTrouble(trouble, "Stored preferences at " + _path + " still cannot be written");
    return false;
}

void SqlitePrefsStore::NoteFailedCommit(size_t changeCount) {
    const int primary = _lastCode & 0xff;
    // Depends on the members that Check and Step filled in, so no other step that may fail can
    // come between the failed commit and this call. The connection stays open for the next save.
    const Trouble trouble{ReasonFor(_lastCode, _lastErrno), DetailFor(_lastCode, _lastErrno, _lastError),
                          primary == SQLITE_BUSY || primary == SQLITE_LOCKED};
    if (trouble.Busy) {
        // The next saves must not stall the game while the other program holds on.
        sqlite3_busy_timeout(_db.get(), RETRY_BUSY_TIMEOUT_MS);
    }
    NoteTrouble(trouble,
                "Could not write " + std::to_string(changeCount) + " preference changes to " + _path);
}

void SqlitePrefsStore::NoteTrouble(const Trouble& trouble, const std::string& what) {
    // The same trouble again says nothing new: one line per change of cause.
    if (_trouble == trouble) {
        return;
    }
    _trouble = trouble;
    Log::Error(what + ": " + trouble.Reason + " (" + trouble.Detail +
               "); the stored preferences are unchanged and each later save tries again");
}

void SqlitePrefsStore::NoteSavingWorks() {
    // Runs after each successful commit, and normally there is nothing to announce.
    if (!_trouble) {
        return;
    }
    Log::Info("Stored preferences at " + _path +
              " can be written again; saving resumed (it stopped because " + _trouble->Reason + ")");
    // Cleared only after the message above has used the reason.
    _trouble.reset();
    sqlite3_busy_timeout(_db.get(), OPEN_BUSY_TIMEOUT_MS);
}

void SqlitePrefsStore::StopRetrying(const std::string& why) {
    // Makes the message appear once; nothing sets _mayRetry back to true afterwards.
    if (!_mayRetry) {
        return;
    }
    _mayRetry = false;
    Log::Error("Saving to " + _path + " stays off until the next start, so that " + why);
}

bool SqlitePrefsStore::Check(int code) {
    if (code == SQLITE_OK) {
        return true;
    }
    // For calls that report success as SQLITE_OK. The details are taken right away, before another
    // SQLite call replaces them; without a connection only the general text for the code is
    // available.
    _lastCode = code;
    _lastErrno = _db ? sqlite3_system_errno(_db.get()) : 0;
    _lastError = _db ? sqlite3_errmsg(_db.get()) : sqlite3_errstr(code);
    return false;
}

bool SqlitePrefsStore::Step(const Statement& statement) {
    const int code = sqlite3_step(statement.get());
    // SQLITE_ROW is accepted too, since a statement may answer with a row. At most one row is
    // fetched, so LoadAll steps its select by itself.
    if (code != SQLITE_DONE && code != SQLITE_ROW) {
        _lastCode = sqlite3_extended_errcode(_db.get());
        _lastErrno = sqlite3_system_errno(_db.get());
        _lastError = sqlite3_errmsg(_db.get());
    }
    // Makes the statement ready for its next use, and comes after the error was read. Clearing the
    // bindings also sets all parameters to NULL, which Write counts on for the columns it does not
    // bind.
    sqlite3_reset(statement.get());
    // Text is bound without copying; drop the pointers before the strings go away.
    sqlite3_clear_bindings(statement.get());
    return code == SQLITE_DONE || code == SQLITE_ROW;
}

bool SqlitePrefsStore::Write(const std::string& key, const std::optional<PrefsValue>& value) {
    // A null destructor is SQLITE_STATIC: the text outlives the step that reads it.
    const auto bindText = [](sqlite3_stmt* statement, int index, const std::string& text) {
        return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), nullptr);
    };
    if (!value) {
        // Deleting a key that has no row succeeds, so a key set and deleted between two saves
        // causes no error.
        return Check(bindText(_delete.get(), 1, key)) && Step(_delete);
    }
    sqlite3_stmt* upsert = _upsert.get();
    if (!Check(bindText(upsert, 1, key))) {
        return false;
    }
    int code = SQLITE_OK;
    // Each branch binds the kind and the one column that belongs to it, and keeps the code of the
    // first bind that fails.
    if (const auto* number = std::get_if<int32_t>(&*value)) {
        code = sqlite3_bind_int(upsert, 2, static_cast<int>(DBKind::Int));
        code = code == SQLITE_OK ? sqlite3_bind_int64(upsert, 3, *number) : code;
    } else if (const auto* real = std::get_if<float>(&*value)) {
        code = sqlite3_bind_int(upsert, 2, static_cast<int>(DBKind::Float));
        // Every float fits a double exactly, so the value reads back unchanged. NaN is stored as
        // NULL, which ReadFloat turns back into NaN.
        code = code == SQLITE_OK ? sqlite3_bind_double(upsert, 4, static_cast<double>(*real)) : code;
    } else {
        code = sqlite3_bind_int(upsert, 2, static_cast<int>(DBKind::String));
        code = code == SQLITE_OK ? bindText(upsert, 5, std::get<std::string>(*value)) : code;
    }
    return Check(code) && Step(_upsert);
}

} // namespace engine
