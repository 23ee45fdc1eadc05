#include "engine/prefs/SqlitePrefsStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Stored in the `kind` column; never renumber.
enum class DBKind : int { Int = 1, Float = 2, String = 3 };

constexpr int BUSY_TIMEOUT_MS = 2000;
constexpr const char* SIBLING_SUFFIXES[] = {"-wal", "-shm", "-journal"};

constexpr const char* CREATE_TABLE_SQL = "CREATE TABLE IF NOT EXISTS prefs("
                                         "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                                         "ivalue INTEGER, fvalue REAL, svalue TEXT)";
constexpr const char* UPSERT_SQL =
    "INSERT INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue, "
    "fvalue = excluded.fvalue, svalue = excluded.svalue";
constexpr const char* SELECT_SQL = "SELECT key, kind, ivalue, fvalue, svalue FROM prefs";
constexpr const char* HAS_TABLE_SQL =
    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'";

struct SqlResult {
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
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW && firstRow) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result.firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            firstRow = false;
        }
    }
    if (code != SQLITE_DONE) {
        result.code = code;
        result.error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return result;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool NameTaken(const std::string& name) {
    if (Exists(name)) {
        return true;
    }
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
    for (int counter = 2; NameTaken(name); ++counter) {
        name = base + "-" + std::to_string(counter);
    }
    return name;
}

// Moves the file and its journal siblings together, so the copy can still be opened as it was. A
// sibling left behind would be replayed into the fresh database, so that counts as a failure too.
bool MoveAside(const std::string& path, const std::string& target, std::string& error) {
    std::error_code ec;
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

std::optional<std::string> ReadText(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)));
}

std::optional<PrefsValue> ReadInt(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return std::optional<PrefsValue>(std::in_place, static_cast<int32_t>(value));
}

std::optional<PrefsValue> ReadFloat(sqlite3_stmt* row) {
    const int type = sqlite3_column_type(row, 3);
    // SQLite keeps NaN as NULL, so NULL is how a NaN comes back.
    if (type == SQLITE_NULL) {
        return std::optional<PrefsValue>(std::in_place, std::numeric_limits<float>::quiet_NaN());
    }
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
        return std::nullopt;
    }
    return std::optional<PrefsValue>(std::in_place, static_cast<float>(sqlite3_column_double(row, 3)));
}

std::optional<PrefsValue> ReadValue(sqlite3_stmt* row) {
    switch (static_cast<DBKind>(sqlite3_column_int(row, 1))) {
    case DBKind::Int:
        return ReadInt(row);
    case DBKind::Float:
        return ReadFloat(row);
    case DBKind::String: {
        std::optional<std::string> text = ReadText(row, 4);
        if (!text) {
            return std::nullopt;
        }
        return std::optional<PrefsValue>(std::in_place, std::move(*text));
    }
    }
    return std::nullopt;
}

} // namespace

void SqlitePrefsStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqlitePrefsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefsStore::SqlitePrefsStore(std::string path) : _path(std::move(path)) {
    const OpenResult result = Open();
    if (result.status == OpenStatus::Damaged) {
        Recover(result.reason);
        return;
    }
    if (result.status == OpenStatus::Unavailable) {
        Close();
        Log::Error("Stored preferences at " + _path + " cannot be used (" + result.reason +
                   "); preferences will not be saved this session");
    }
}

SqlitePrefsStore::~SqlitePrefsStore() {
    Close();
}

std::map<std::string, PrefsValue> SqlitePrefsStore::LoadAll() {
    std::map<std::string, PrefsValue> entries;
    if (!_db) {
        return entries;
    }
    sqlite3_stmt* row = _select.get();
    int skipped = 0;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(row)) == SQLITE_ROW) {
        std::optional<std::string> key = ReadText(row, 0);
        std::optional<PrefsValue> value = ReadValue(row);
        if (!key || !value) {
            ++skipped;
            continue;
        }
        entries.emplace(std::move(*key), std::move(*value));
    }
    const std::string error = sqlite3_errmsg(_db.get());
    sqlite3_reset(row);
    if (code != SQLITE_DONE && Classify(code, true, error).status == OpenStatus::Damaged) {
        Recover(error);
        return {};
    }
    if (code != SQLITE_DONE) {
        // Busy or out of memory: the file is fine, so it stays; this session sees what was read.
        Log::Error("Could not read all stored preferences from " + _path + " (" + error + ")");
        return entries;
    }
    if (skipped > 0) {
        Log::Warning("Ignored " + std::to_string(skipped) + " stored preferences in " + _path +
                     " with an unknown kind or value");
    }
    return entries;
}

bool SqlitePrefsStore::Commit(const Changes& changes, bool clearFirst) {
    if (!_db) {
        return false;
    }
    bool written = Step(_begin) && (!clearFirst || Step(_clear));
    for (auto it = changes.begin(); written && it != changes.end(); ++it) {
        written = Write(it->first, it->second);
    }
    if (written && Step(_commit)) {
        return true;
    }
    const std::string reason = _lastError;
    if (sqlite3_get_autocommit(_db.get()) == 0) {
        Step(_rollback);
    }
    Log::Error("Could not write " + std::to_string(changes.size()) + " preference changes to " + _path +
               " (" + reason + "); the stored preferences are unchanged");
    return false;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Open() {
    Close();
    const fs::path file{_path};
    std::string folderError;
    if (file.has_parent_path() && !EnsureFolder(file.parent_path().string(), &folderError)) {
        return {OpenStatus::Unavailable, folderError};
    }
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) {
        return {OpenStatus::Unavailable, "it is not a regular file"};
    }
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _db.reset(db);
    if (code != SQLITE_OK) {
        return Classify(code, existed, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    }
    return Configure(existed);
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Configure(bool existed) {
    sqlite3* db = _db.get();
    sqlite3_extended_result_codes(db, 1);
    // Closing must not checkpoint into a file that is about to be moved aside as damaged.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);

    // Read first: a file that is not a database fails here before anything is written to it.
    const SqlResult check = RunSql(db, "PRAGMA quick_check");
    if (check.code != SQLITE_OK) {
        return Classify(check.code, existed, check.error);
    }
    if (check.firstValue != "ok") {
        return {OpenStatus::Damaged, "integrity check failed: " + check.firstValue};
    }
    // An existing table must fit before the file is touched: switching to WAL rewrites its header.
    const SqlResult table = RunSql(db, HAS_TABLE_SQL);
    if (table.code != SQLITE_OK) {
        return Classify(table.code, existed, table.error);
    }
    const bool hasTable = table.firstValue != "0";
    if (hasTable && !PrepareAll()) {
        return Classify(sqlite3_extended_errcode(db), existed, "no usable preferences table: " + _lastError);
    }
    const SqlResult mode = RunSql(db, "PRAGMA journal_mode=WAL");
    if (mode.code != SQLITE_OK) {
        return Classify(mode.code, existed, mode.error);
    }
    if (mode.firstValue != "wal") {
        return {OpenStatus::Unavailable,
                "cannot use write-ahead logging, journal mode is " + mode.firstValue};
    }
    for (const char* sql : {"PRAGMA synchronous=NORMAL", CREATE_TABLE_SQL}) {
        const SqlResult result = RunSql(db, sql);
        if (result.code != SQLITE_OK) {
            return Classify(result.code, existed, result.error);
        }
    }
    if (!hasTable && !PrepareAll()) {
        return Classify(sqlite3_extended_errcode(db), existed, _lastError);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {OpenStatus::Ok, {}};
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::Classify(int code, bool existed, const std::string& message) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {OpenStatus::Unavailable, "in use by another process: " + message};
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        // Nothing is wrong with the file itself, so it stays where it is.
        return {OpenStatus::Unavailable, message};
    default:
        return {existed ? OpenStatus::Damaged : OpenStatus::Unavailable, message};
    }
}

bool SqlitePrefsStore::PrepareAll() {
    return Prepare(_begin, "BEGIN IMMEDIATE") && Prepare(_commit, "COMMIT") &&
           Prepare(_rollback, "ROLLBACK") && Prepare(_upsert, UPSERT_SQL) &&
           Prepare(_delete, "DELETE FROM prefs WHERE key = ?1") && Prepare(_clear, "DELETE FROM prefs") &&
           Prepare(_select, SELECT_SQL);
}

bool SqlitePrefsStore::Prepare(Statement& statement, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return Check(code);
}

void SqlitePrefsStore::Close() {
    for (Statement* statement : {&_begin, &_commit, &_rollback, &_upsert, &_delete, &_clear, &_select}) {
        statement->reset();
    }
    _db.reset();
}

void SqlitePrefsStore::Recover(const std::string& reason) {
    Close();
    const std::string target = FreeDamagedName(_path);
    const std::string problem = "Stored preferences at " + _path + " could not be read (" + reason + ")";
    std::string moveError;
    if (!MoveAside(_path, target, moveError)) {
        Log::Error(problem + " and could not be moved aside (" + moveError +
                   "); preferences will not be saved this session");
        return;
    }
    const OpenResult fresh = Open();
    if (fresh.status != OpenStatus::Ok) {
        Close();
        Log::Error(problem + "; moved aside to " + target + "; a new store could not be made (" +
                   fresh.reason + "); preferences will not be saved this session");
        return;
    }
    Log::Error(problem + "; moved aside to " + target + "; starting with an empty store");
}

bool SqlitePrefsStore::Check(int code) {
    if (code == SQLITE_OK) {
        return true;
    }
    _lastError = sqlite3_errmsg(_db.get());
    return false;
}

bool SqlitePrefsStore::Step(const Statement& statement) {
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_DONE) {
        _lastError = sqlite3_errmsg(_db.get());
    }
    sqlite3_reset(statement.get());
    // Text is bound without copying; drop the pointers before the strings go away.
    sqlite3_clear_bindings(statement.get());
    return code == SQLITE_DONE;
}

bool SqlitePrefsStore::Write(const std::string& key, const std::optional<PrefsValue>& value) {
    // A null destructor is SQLITE_STATIC: the text outlives the step that reads it.
    const auto bindText = [](sqlite3_stmt* statement, int index, const std::string& text) {
        return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), nullptr);
    };
    if (!value) {
        return Check(bindText(_delete.get(), 1, key)) && Step(_delete);
    }
    sqlite3_stmt* upsert = _upsert.get();
    if (!Check(bindText(upsert, 1, key))) {
        return false;
    }
    int code = SQLITE_OK;
    if (const auto* number = std::get_if<int32_t>(&*value)) {
        code = sqlite3_bind_int(upsert, 2, static_cast<int>(DBKind::Int));
        code = code == SQLITE_OK ? sqlite3_bind_int64(upsert, 3, *number) : code;
    } else if (const auto* real = std::get_if<float>(&*value)) {
        code = sqlite3_bind_int(upsert, 2, static_cast<int>(DBKind::Float));
        code = code == SQLITE_OK ? sqlite3_bind_double(upsert, 4, static_cast<double>(*real)) : code;
    } else {
        code = sqlite3_bind_int(upsert, 2, static_cast<int>(DBKind::String));
        code = code == SQLITE_OK ? bindText(upsert, 5, std::get<std::string>(*value)) : code;
    }
    return Check(code) && Step(_upsert);
}

} // namespace engine
